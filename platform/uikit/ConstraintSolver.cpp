#include "platform/uikit/ConstraintSolver.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/ConstraintEngine.h"

#include <algorithm>

namespace {

[[maybe_unused]] const bool installed = [] {
    UIView::setLayoutEngine(&ConstraintSolver::layout);
    return true;
}();

bool placedByConstraints(const UIView& view) {
    return !view.translatesAutoresizingMaskIntoConstraints() && view.superview();
}

} // namespace

void ConstraintSolver::layout(UIView& view) {
    UIView* root = &view;
    while (placedByConstraints(*root))
        root = root->superview().get();
    // A placed view laid out before the view whose island it belongs to (a layout started
    // below that view) has that island solved first, when it is out of date.
    if (root != &view && !root->needsLayout())
        return;
    if (!root->constraintEngine_) {
        const auto& subs = root->subviews();
        if (std::none_of(subs.begin(), subs.end(),
                         [](const auto& s) { return !s->translatesAutoresizingMaskIntoConstraints(); }))
            return;
        root->constraintEngine_ = std::make_shared<platform::layout::ConstraintEngine>(*root);
    }
    root->constraintEngine_->layout();
}
