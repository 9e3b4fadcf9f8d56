/*
 * Turns a downward drag into a vertical translation of the sheet's view, then on release either
 * animates it away or hands it over to a dismissal. touchesBegan records the start point or
 * refuses the touch, touchesMoved settles the direction before it moves anything, and touchesEnded
 * and touchesCancelled clear up. Distances are measured against no view, so the sheet's own
 * movement does not feed back into them. The sheet is held weakly and looked up again at each
 * step, since it may go away or turn modal during a pull.
 */
#include "platform/uikit/SheetPullGestureRecognizer.h"

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIViewController.h"

#include <algorithm>
#include <cmath>

ZB_REGISTER_CLASS(SheetPullGestureRecognizer, UIGestureRecognizer) {}

namespace {
// How far a finger moves before the pull starts (or is seen to go another way).
constexpr CGFloat pullSlop = 8;
} // namespace

std::shared_ptr<UIView> SheetPullGestureRecognizer::pulledView() const {
    auto sheet = sheet_.lock();
    if (!sheet || sheet->isModalInPresentation() || sheet->isBeingPresented() || sheet->isBeingDismissed() ||
        sheet->presentedViewController())
        return nullptr;
    return sheet->viewIfLoaded();
}

void SheetPullGestureRecognizer::touchesBegan(const UITouchList& touches, UIEvent*) {
    auto view = pulledView();
    if (touches.empty() || !view) {
        setState(State::failed);
        return;
    }
    start_ = touches.front()->location(nullptr);
    setLocation(start_);
    if (!view->convertRect(view->bounds(), nullptr).contains(start_)) {
        setState(State::failed);
        return;
    }
    // Content scrolled down scrolls back first; the sheet moves only once it is at its top.
    for (auto hit = touches.front()->view(); hit && hit != view; hit = hit->superview())
        if (auto scroll = std::dynamic_pointer_cast<UIScrollView>(hit);
            scroll && scroll->contentOffset().y > scroll->minimumContentOffset().y) {
            setState(State::failed);
            return;
        }
}

void SheetPullGestureRecognizer::touchesMoved(const UITouchList& touches, UIEvent*) {
    if (touches.empty() ||
        (state() != State::possible && state() != State::began && state() != State::changed))
        return;
    auto view = pulledView();
    const CGPoint at = touches.front()->location(nullptr);
    const CGFloat dx = at.x - start_.x, dy = at.y - start_.y;
    if (state() == State::possible) {
        // From (100, 200), a move to (103, 206) is under 8 points and decides nothing; (104, 210)
        // begins the pull, while (110, 205) fails it because it goes more sideways than down.
        if (std::hypot(dx, dy) < pullSlop)
            return;
        if (!view || dy < std::abs(dx)) {
            setState(State::failed);
            return;
        }
    }
    setLocation(at);
    // A finger above its start point gives 0, so the sheet never rises over its resting place, yet
    // the pull goes on.
    if (view)
        view->setTransform(CGAffineTransform::makeTranslation(0, std::max<CGFloat>(0, dy)));
    setState(state() == State::possible ? State::began : State::changed);
}

void SheetPullGestureRecognizer::touchesEnded(const UITouchList& touches, UIEvent*) {
    if (touches.empty() || (state() != State::began && state() != State::changed)) {
        setState(State::failed);
        return;
    }
    auto sheet = sheet_.lock();
    auto view = pulledView();
    const CGPoint at = touches.front()->location(nullptr);
    const CGFloat dx = at.x - start_.x, dy = at.y - start_.y;
    setLocation(at);
    // Closing asks for a steeper pull than starting does: 130 down with 60 sideways closes, 130
    // down with 70 sideways springs back.
    if (!sheet || !view || dy < dismissDistance || dy < 2 * std::abs(dx)) {
        springBack();
        setState(State::ended);
        return;
    }
    // The sheet leaves from where the finger let it go: the pull moves into its frame, which
    // the dismissal slides on, so nothing jumps and no transform stays behind for a later showing.
    const CGFloat pulled = view->transform().ty;
    // The translation is read before this reset and the frame after it, so the pull counts once: a
    // frame at y 40 pulled by 130 ends at 170.
    view->setTransform(CGAffineTransform::identity());
    view->setFrame(view->frame().offsetBy(0, pulled));
    setState(State::ended);
    sheet->dismiss(true);
}

void SheetPullGestureRecognizer::touchesCancelled(const UITouchList& touches, UIEvent* event) {
    if (state() == State::began || state() == State::changed)
        springBack();
    UIGestureRecognizer::touchesCancelled(touches, event);
}

void SheetPullGestureRecognizer::springBack() {
    auto sheet = sheet_.lock();
    // pulledView() would give nothing for a sheet that turned modal during the pull, and its view
    // would stay displaced; here any loaded view is put back.
    auto view = sheet ? sheet->viewIfLoaded() : nullptr;
    if (!view || view->transform().isIdentity())
        return;
    UIView::animate(springBackDuration, [view] { view->setTransform(CGAffineTransform::identity()); });
}
