/*
 * Runs due main-loop work between checks of the condition, which is tested first, so one that
 * already holds returns true even with a zero limit.
 */
#include "tests/support/MainQueuePump.h"

#include "platform/foundation/RunLoop.h"

#include <chrono>
#include <thread>

namespace testsupport {

bool pumpMainQueueUntil(const std::function<bool()>& condition, double limitSeconds) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        // Sleeps only when nothing was due.
        if (!RunLoop::main().runDue())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testsupport
