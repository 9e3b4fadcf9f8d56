#pragma once

class UIView;

// Places the subviews of a view that take their frames from constraints (those that do not
// translate autoresizing masks), run by every layout pass before layoutSubviews. It covers
// what interface files use: edges pinned to the superview, its safe area or a sibling, fixed
// and proportional sizes, aspect ratios, centring, and inequalities on sizes and edges, with
// higher priorities winning over lower ones. An axis left open keeps the view's intrinsic size
// or its current frame.
class ConstraintSolver {
public:
    static void layout(UIView& view);
};
