#pragma once

#include <functional>

// The operation queue that sensor updates are delivered on. There is one, the main queue,
// whose operations run in the main run loop.
class OperationQueue {
public:
    static OperationQueue& main();
    // The queue of the calling code: the main queue on the main thread, nothing elsewhere.
    static OperationQueue* current();

    // Any thread: the operation runs on the main thread at the loop's next turn; operations
    // added from one thread run in the order they were added.
    void addOperation(std::function<void()> operation);

private:
    OperationQueue() = default;
};
