/*
 * Checks when timers fire, what they carry and how long they hold their target, under a loop whose
 * time moves only through advance. A Ticker notes the loop's time and the user info at each fire,
 * and the tests compare these notes with the schedule, counted from the start time taken in SetUp.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "tests/support/ManualMainLoop.h"

#include <gtest/gtest.h>

namespace {

class Ticker : public NSObject {
    ZB_OBJECT(Ticker)
public:
    std::vector<double> fireTimes;
    std::vector<int> userInfos;
    void tick(const std::shared_ptr<Timer>& timer) {
        fireTimes.push_back(RunLoop::main().now());
        // A cast through a pointer gives null instead of throwing, so a timer scheduled with {}
        // adds a fire time but no user info.
        if (auto info = std::any_cast<int>(&timer->userInfo()))
            userInfos.push_back(*info);
    }
};

} // namespace

ZB_REGISTER_CLASS(Ticker, NSObject) {
    c.method("tick:", &Ticker::tick);
}

class TimerTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the time read is that of the manual loop.
    void SetUp() override { start = RunLoop::main().now(); }
    testsupport::ManualMainLoop loop;
    double start = 0;
};

TEST_F(TimerTest, ARepeatingTimerKeepsItsScheduleExactlyOverAWholeGame) {
    auto ticker = std::make_shared<Ticker>();
    auto timer = Timer::scheduledTimer(1.0, ticker, "tick:", 7, true);
    RunLoop::main().advance(180);
    ASSERT_EQ(ticker->fireTimes.size(), 180u);
    EXPECT_DOUBLE_EQ(ticker->fireTimes.front() - start, 1.0);
    // Adding an interval 180 times could gather rounding errors; the last fire has to sit on the
    // start plus 180 intervals.
    EXPECT_DOUBLE_EQ(ticker->fireTimes.back() - start, 180.0) << "no drift from summing intervals";
    EXPECT_EQ(ticker->userInfos.front(), 7);
    timer->invalidate();
}

TEST_F(TimerTest, InvalidatingAnIdleOrInvalidatedTimerDoesNothing) {
    Timer idle;
    idle.invalidate();
    EXPECT_FALSE(idle.isValid());

    auto ticker = std::make_shared<Ticker>();
    auto timer = Timer::scheduledTimer(1.0, ticker, "tick:", {}, false);
    RunLoop::main().advance(1);
    timer->invalidate(); // already invalidated by its own fire
    timer->invalidate();
    RunLoop::main().advance(5);
    EXPECT_EQ(ticker->fireTimes.size(), 1u);
}

TEST_F(TimerTest, ReplacingAGameClockTimerStopsTheOldOne) {
    // How a screen restarts its clock: invalidate, then schedule a new one in its place.
    auto ticker = std::make_shared<Ticker>();
    auto timer = Timer::scheduledTimer(1.0, ticker, "tick:", 1, true);
    RunLoop::main().advance(2.5);
    timer->invalidate();
    timer = Timer::scheduledTimer(1.0, ticker, "tick:", 2, true);
    RunLoop::main().advance(2.0);
    // The old timer fires at 1 and 2. The new one counts from its own start at 2.5, so it fires at
    // 3.5 and 4.5.
    EXPECT_EQ(ticker->userInfos, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_DOUBLE_EQ(ticker->fireTimes.back() - start, 4.5);
    timer->invalidate();
}

TEST_F(TimerTest, AOneShotTimerHoldsItsTargetUntilItFires) {
    auto ticker = std::make_shared<Ticker>();
    std::weak_ptr<Ticker> watch = ticker;
    // The returned pointer is dropped, so the test also needs the loop to keep the timer alive
    // until it fires.
    Timer::scheduledTimer(0.5, ticker, "tick:", {}, false);
    ticker.reset();
    ASSERT_FALSE(watch.expired());
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(watch.expired()) << "released once fired";
}

TEST_F(TimerTest, ABlockTimerRunsItsBlockAndStopsFromInside) {
    int fired = 0;
    Timer::scheduledTimer(0.2, true, [&](const std::shared_ptr<Timer>& t) {
        if (++fired == 3)
            t->invalidate();
    });
    RunLoop::main().advance(10);
    EXPECT_EQ(fired, 3);
}
