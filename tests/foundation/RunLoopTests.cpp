/*
 * Drives the main run loop by hand: a test posts work or schedules timers, then turns the loop
 * with advance, runDue or drain and checks what ran and when. Time comes from the manual clock of
 * the fixture's loop, so long waits pass at once; the test of run() swaps in a steady clock and
 * really sleeps. Timers reach a Counter through its registered "tick:" method, and weak pointers
 * show who keeps it alive.
 */
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "tests/support/ManualMainLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    testsupport::ManualMainLoop loop;
    std::shared_ptr<platform::ManualClock> clock = loop.clock;
};

class Counter : public NSObject {
    ZB_OBJECT(Counter)
public:
    int ticks = 0;
    // Lets a test act from inside the callback, with the timer at hand, after ticks has been
    // raised.
    std::function<void(Counter&, const std::shared_ptr<Timer>&)> onTick;
    void tick(const std::shared_ptr<Timer>& t) {
        ++ticks;
        if (onTick)
            onTick(*this, t);
    }
};

} // namespace

ZB_REGISTER_CLASS(Counter, NSObject) {
    c.method("tick:", &Counter::tick);
}

TEST_F(RunLoopTest, DueWorkRunsInDeadlineOrderAndEqualDeadlinesInSubmissionOrder) {
    std::vector<std::string> order;
    auto& q = DispatchQueue::main();
    q.asyncAfter(DispatchTime::now() + 2.0, [&] { order.push_back("b2"); });
    q.asyncAfter(DispatchTime::now() + 1.0, [&] { order.push_back("a1"); });
    // Shares the deadline of b2. The steps of 1.5 and 0.5 land exactly on it, so work due at the
    // very end of an advance must run too.
    q.asyncAfter(DispatchTime::now() + 2.0, [&] { order.push_back("c2"); });
    q.async([&] { order.push_back("now"); });
    RunLoop::main().advance(1.5);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "a1"}));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "a1", "b2", "c2"}));
}

TEST_F(RunLoopTest, WorkRunsAtItsOwnDeadlineUnderTheManualClock) {
    double start = RunLoop::main().now();
    double seen = 0;
    DispatchQueue::main().asyncAfter(DispatchTime::now() + 0.6,
                                     [&] { seen = RunLoop::main().now() - start; });
    // One step of ten seconds, yet the work must read 0.6: the clock halts at the deadline on its
    // way.
    RunLoop::main().advance(10);
    EXPECT_NEAR(seen, 0.6, 1e-9);
    EXPECT_NEAR(RunLoop::main().now() - start, 10, 1e-9);
}

TEST_F(RunLoopTest, WorkThatRepostsItselfWaitsForTheNextTurn) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        DispatchQueue::main().async(again);
    };
    DispatchQueue::main().async(again);
    RunLoop::main().runDue();
    EXPECT_EQ(runs, 1);
    RunLoop::main().runDue();
    EXPECT_EQ(runs, 2);
    // The closure has posted itself again and refers to locals of this test, so it must not stay
    // queued past their end.
    RunLoop::main().reset();
}

TEST_F(RunLoopTest, WorkPostedFromAnotherThreadRunsOnTheMainThread) {
    bool onMain = false;
    std::thread worker(
        [&] { DispatchQueue::main().async([&] { onMain = RunLoop::main().isMainThread(); }); });
    worker.join();
    RunLoop::main().drain();
    EXPECT_TRUE(onMain);
}

TEST_F(RunLoopTest, RunSleepsUntilWorkIsPostedAndStops) {
    // The worker sleeps in real time, so the loop needs a clock that moves by itself.
    RunLoop::main().setClock(std::make_shared<platform::SteadyClock>());
    std::thread worker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        RunLoop::main().post([] { RunLoop::main().stop(); });
    });
    RunLoop::main().run();
    worker.join();
    EXPECT_TRUE(RunLoop::main().isStopped());
}

TEST_F(RunLoopTest, RepeatingTimerFiresEachIntervalAndHoldsItsTargetUntilInvalidated) {
    auto counter = std::make_shared<Counter>();
    std::weak_ptr<Counter> weak = counter;
    auto timer = Timer::scheduledTimer(1.0, counter, "tick:", {}, true);
    // Leaves the timer as the only owner, so the weak pointer tells whether it still holds the
    // target.
    counter.reset();
    RunLoop::main().advance(0.999);
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->ticks, 0);
    // Makes 3.000 in all, so the ticks at 1, 2 and 3 are due.
    RunLoop::main().advance(2.001);
    EXPECT_EQ(weak.lock()->ticks, 3);
    timer->invalidate();
    EXPECT_TRUE(weak.expired());
    timer->invalidate(); // again: nothing happens
    RunLoop::main().advance(5);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, TimerInvalidatedFromItsOwnCallbackStops) {
    auto counter = std::make_shared<Counter>();
    counter->onTick = [](Counter& c, const std::shared_ptr<Timer>& t) {
        if (c.ticks == 2)
            t->invalidate();
    };
    Timer::scheduledTimer(1.0, counter, "tick:", {}, true);
    RunLoop::main().advance(10);
    EXPECT_EQ(counter->ticks, 2);
}

TEST_F(RunLoopTest, OneShotTimerFiresOnceAndInvalidatesItself) {
    auto counter = std::make_shared<Counter>();
    auto timer = Timer::scheduledTimer(0.5, counter, "tick:", {}, false);
    RunLoop::main().advance(3);
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_FALSE(timer->isValid());
}
