/*
 * Runs work on the main queue under a main loop whose time moves only when a case advances it, so
 * delays can be checked exactly and without waiting. The cases cover chained delays, ordering by
 * deadline, posting from other threads and how long captured objects live.
 */
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ManualMainLoop.h"

#include <gtest/gtest.h>

#include <thread>

class DispatchQueueTest : public ::testing::Test {
protected:
    // Times are measured from here, as the loop's clock need not start at zero.
    void SetUp() override { start = RunLoop::main().now(); }
    double elapsed() const { return RunLoop::main().now() - start; }
    testsupport::ManualMainLoop loop;
    double start = 0;
};

TEST_F(DispatchQueueTest, DelaysChainedFromInsideWorkLandAtTheirExactSums) {
    // The game's hand-over: 3.0 s after time's up, then 1.0 s after the dismissal.
    std::vector<double> at;
    DispatchQueue::main().asyncAfter(DispatchTime::now() + 3.0, [&] {
        at.push_back(elapsed());
        DispatchQueue::main().asyncAfter(DispatchTime::now() + 1.0, [&] {
            at.push_back(elapsed());
            DispatchQueue::main().async([&] { at.push_back(elapsed()); });
        });
    });
    // One advance carries the whole chain. Inside each block the clock stands at that block's own
    // deadline, not at 10, so the inner delay counts from 3.0 and lands at 4.0.
    RunLoop::main().advance(10);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_DOUBLE_EQ(at[0], 3.0);
    EXPECT_DOUBLE_EQ(at[1], 4.0);
    EXPECT_DOUBLE_EQ(at[2], 4.0);
}

TEST_F(DispatchQueueTest, ADeadlineInThePastRunsAtTheNextTurnInItsOrder) {
    std::vector<int> order;
    DispatchQueue::main().async([&] { order.push_back(1); });
    // Queued second but due five seconds earlier, so it runs first.
    DispatchQueue::main().asyncAfter(DispatchTime::now() + -5.0, [&] { order.push_back(0); });
    RunLoop::main().runDue();
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
}

TEST_F(DispatchQueueTest, WorkFromManyThreadsAllRunsOnTheMainThreadInEachThreadsOrder) {
    constexpr int threads = 4, perThread = 500;
    std::vector<std::vector<int>> seen(threads);
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                DispatchQueue::main().async([&, t, i] {
                    allOnMain = allOnMain && RunLoop::main().isMainThread();
                    // No lock is needed, because these blocks run one after another on the main
                    // thread.
                    seen[t].push_back(i);
                });
        });
    // Once the workers are joined all 2000 blocks are queued, so a single drain must run every
    // one.
    for (auto& w : workers)
        w.join();
    RunLoop::main().drain();
    EXPECT_TRUE(allOnMain);
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(perThread));
        // Each thread posts rising numbers, so a sorted list means its order was kept; the order
        // between threads is left open.
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end()));
    }
}

TEST_F(DispatchQueueTest, WorkCapturingAnObjectKeepsItAliveUntilItHasRun) {
    auto screen = std::make_shared<int>(1);
    std::weak_ptr<int> watch = screen;
    // The lambda holds a copy of the pointer and is the only owner after the reset below.
    DispatchQueue::main().asyncAfter(DispatchTime::now() + 1.0, [screen] {});
    screen.reset();
    RunLoop::main().advance(0.5);
    EXPECT_FALSE(watch.expired());
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(watch.expired());
}
