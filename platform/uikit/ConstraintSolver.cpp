#include "platform/uikit/ConstraintSolver.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/ConstraintEngine.h"

#include <algorithm>

namespace {

[[maybe_unused]] const bool installed = [] {
    UIView::setLayoutEngine(&ConstraintSolver::layout);
    return true;
}();

} // namespace

void ConstraintSolver::layout(UIView& view) {
    if (!view.translatesAutoresizingMaskIntoConstraints() && view.superview()) {
        UIView* root = &view;
        while (!root->translatesAutoresizingMaskIntoConstraints() && root->superview())
            root = root->superview().get();
        if (root->needsLayout() && root->constraintEngine_)
            root->constraintEngine_->layout();
        return;
    }
    if (!view.constraintEngine_) {
        const auto& subs = view.subviews();
        if (std::none_of(subs.begin(), subs.end(),
                         [](const auto& s) { return !s->translatesAutoresizingMaskIntoConstraints(); }))
            return;
        view.constraintEngine_ = std::make_shared<platform::layout::ConstraintEngine>(view);
    }
    view.constraintEngine_->layout();
}
