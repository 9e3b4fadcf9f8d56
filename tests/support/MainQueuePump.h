#pragma once

#include <functional>

namespace testsupport {

// Turns the main run loop until the condition holds, for work that a real worker thread hands
// back to the main queue. The wall-clock limit only bounds a failing test; it times nothing.
// Returns whether the condition came true.
bool pumpMainQueueUntil(const std::function<bool()>& condition, double limitSeconds = 10);

} // namespace testsupport
