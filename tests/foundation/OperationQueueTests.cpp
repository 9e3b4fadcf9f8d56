/*
 * Checks that operations handed to the main queue, from the main thread or from a worker, wait
 * until the run loop is drained and then run on the main thread, the first one added first.
 */
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ManualMainLoop.h"

#include <gtest/gtest.h>

#include <thread>

class OperationQueueTest : public ::testing::Test {
protected:
    testsupport::ManualMainLoop loop;
};

TEST_F(OperationQueueTest, TheCurrentQueueIsTheMainQueueOnlyOnTheMainThread) {
    EXPECT_EQ(OperationQueue::current(), &OperationQueue::main());
    // Starts out as the main queue, so that a null afterwards can only have come from the worker's
    // own call.
    OperationQueue* seenOnWorker = &OperationQueue::main();
    std::thread([&] { seenOnWorker = OperationQueue::current(); }).join();
    EXPECT_EQ(seenOnWorker, nullptr);
}

TEST_F(OperationQueueTest, OperationsFromAnyThreadRunOnTheMainThreadInOrder) {
    std::vector<int> order;
    bool allOnMain = true;
    auto add = [&](int n) {
        OperationQueue::main().addOperation([&, n] {
            allOnMain = allOnMain && RunLoop::main().isMainThread();
            order.push_back(n);
        });
    };
    add(1);
    std::thread([&] { add(2); }).join();
    add(3);
    EXPECT_TRUE(order.empty()) << "nothing runs before the loop turns";
    RunLoop::main().drain();
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(order.front(), 1);
}
