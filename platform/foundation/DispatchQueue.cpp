/*
 * Keeps no queue of its own: all work goes to the main run loop, where async schedules it for the
 * current time on the main thread and posts it from others.
 */
#include "platform/foundation/DispatchQueue.h"

#include "platform/foundation/RunLoop.h"

DispatchTime DispatchTime::now() { return {RunLoop::main().now()}; }

DispatchQueue& DispatchQueue::main() {
    static DispatchQueue queue;
    return queue;
}

void DispatchQueue::async(std::function<void()> work) {
    auto& loop = RunLoop::main();
    if (loop.isMainThread())
        loop.schedule(loop.now(), std::move(work));
    else
        loop.post(std::move(work));
}

void DispatchQueue::asyncAfter(DispatchTime deadline, std::function<void()> work) {
    RunLoop::main().schedule(deadline.seconds, std::move(work));
}
