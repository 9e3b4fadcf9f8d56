/*
 * Reads the standard library's steady clock as fractional seconds.
 */
#include "platform/foundation/Clock.h"

#include <chrono>

namespace platform {

double SteadyClock::now() const {
    using namespace std::chrono;
    // The epoch is unspecified, so only differences carry meaning.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace platform
