/*
 * Forwards operations to the main dispatch queue; the queue object holds no work itself, and
 * current() compares threads to choose its answer.
 */
#include "platform/foundation/OperationQueue.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"

OperationQueue& OperationQueue::main() {
    static OperationQueue queue;
    return queue;
}

OperationQueue* OperationQueue::current() {
    return RunLoop::main().isMainThread() ? &main() : nullptr;
}

void OperationQueue::addOperation(std::function<void()> operation) {
    DispatchQueue::main().async(std::move(operation));
}
