#pragma once

#include "platform/uikit/layout/Expression.h"
#include "platform/uikit/layout/Strength.h"

namespace platform::layout {

// A linear relation `expression <relation> 0` with the strength the solver gives it.
struct Constraint {
    enum class Relation { lessOrEqual, equal, greaterOrEqual };

    Expression expression;
    Relation relation = Relation::equal;
    double strength = strength::required;
};

} // namespace platform::layout
