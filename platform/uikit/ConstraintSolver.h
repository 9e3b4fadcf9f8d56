#pragma once

class UIView;

// The layout engine of every layout pass, run before layoutSubviews: it solves the constraints
// of the views that take their frames from them (those that do not translate autoresizing
// masks) with the incremental simplex solver of platform/uikit/layout. A view whose frame is set
// by code keeps one solver for the views placed by constraints under it; a placed view laid
// out on its own solves that island first when it is out of date.
class ConstraintSolver {
public:
    static void layout(UIView& view);
};
