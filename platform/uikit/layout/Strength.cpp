/*
 * Clamps the priority to 1 through 1000, then scales it by tier: 749 weighs 749 thousand, 750
 * weighs 750 million.
 */
#include "platform/uikit/layout/Strength.h"

#include <algorithm>

namespace platform::layout::strength {

double fromPriority(double priority) {
    priority = std::clamp(priority, 1.0, 1000.0);
    if (priority >= 1000)
        return required;
    if (priority >= 750)
        return strong * priority;
    if (priority >= 250)
        return medium * priority;
    return weak * priority;
}

} // namespace platform::layout::strength
