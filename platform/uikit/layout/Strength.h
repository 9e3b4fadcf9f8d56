#pragma once

namespace platform::layout {

// How much the solver cares for a constraint. Required ones hold or are reported; the others
// are wishes, weighed in three tiers far apart, so that any number of weak wishes yields to
// one medium and any number of medium ones to one strong.
namespace strength {

inline constexpr double required = 1e15;
inline constexpr double strong = 1e6;
inline constexpr double medium = 1e3;
inline constexpr double weak = 1;

// A layout priority from 1 to 1000: 1000 is required, 750-999 strong, 250-749 medium and
// 1-249 weak; within a tier the weight follows the priority, so 251 beats 250.
double fromPriority(double priority);

inline bool isRequired(double s) {
    return s >= required;
}

} // namespace strength

} // namespace platform::layout
