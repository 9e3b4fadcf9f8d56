/*
 * Feeds touches that began on a control to the enclosing scroll view's own tracking and turns its
 * answers into gesture states. touchesBegan decides whether to take part at all; after that, moves
 * go to trackMoved until the touch ends, is cancelled or is given up to a sheet. Each of those
 * ways out calls release, so tracking that was started is also finished.
 */
#include "platform/uikit/ScrollViewPanGestureRecognizer.h"

#include "platform/uikit/SheetPullGestureRecognizer.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITouch.h"

#include <cmath>

ZB_REGISTER_CLASS(ScrollViewPanGestureRecognizer, UIGestureRecognizer) {}

std::shared_ptr<UIScrollView> ScrollViewPanGestureRecognizer::scrollView() const {
    return std::dynamic_pointer_cast<UIScrollView>(view());
}

bool ScrollViewPanGestureRecognizer::following() const {
    return state() == State::possible || state() == State::began || state() == State::changed;
}

void ScrollViewPanGestureRecognizer::touchesBegan(const UITouchList& touches, UIEvent*) {
    auto scroll = scrollView();
    if (touches.empty() || !scroll) {
        setState(State::failed);
        return;
    }
    // Only a control between the touched view and this scroll view keeps the touch from it; a
    // scroll view between them has the drag, and so does a field being edited, whose drags select.
    bool onControl = false;
    // Climbs from the touched view to this scroll view. A nested scroll view or an edited field
    // clears the flag even when a control was found beneath it, so a button inside an inner scroll
    // view is left to that one.
    for (auto v = touches.front()->view(); v && v != scroll; v = v->superview()) {
        if (std::dynamic_pointer_cast<UIScrollView>(v) || (v->isTextInput() && v->isFirstResponder())) {
            onControl = false;
            break;
        }
        onControl = onControl || std::dynamic_pointer_cast<UIControl>(v) != nullptr;
    }
    if (!onControl) {
        setState(State::failed);
        return;
    }
    start_ = touches.front()->location(nullptr);
    setLocation(start_);
    // On false the state stays possible, and later moves decide.
    if (scroll->trackBegan(start_, touches.front()->timestamp()))
        setState(State::began);
}

// Holds only for a downward move with the content at or above its minimum offset, and only if a
// sheet recogniser on some ancestor has not yet finished or failed.
bool ScrollViewPanGestureRecognizer::sheetWouldTake(const UIScrollView& scroll, CGPoint location) const {
    if (location.y <= start_.y || scroll.contentOffset().y > scroll.minimumContentOffset().y)
        return false;
    for (auto v = scroll.superview(); v; v = v->superview())
        for (const auto& r : v->gestureRecognizers())
            if (dynamic_cast<SheetPullGestureRecognizer*>(r.get()) &&
                (r->state() == State::possible || r->state() == State::began || r->state() == State::changed))
                return true;
    return false;
}

void ScrollViewPanGestureRecognizer::touchesMoved(const UITouchList& touches, UIEvent*) {
    auto scroll = scrollView();
    if (touches.empty() || !scroll || !following())
        return;
    const CGPoint at = touches.front()->location(nullptr);
    setLocation(at);
    // Decided once the finger would drag the content, not on the first tremble.
    const bool drags = std::abs(at.x - start_.x) >= UIScrollView::dragSlop ||
                       std::abs(at.y - start_.y) >= UIScrollView::dragSlop;
    // Tested only while still possible, so a drag the scroll view has already begun is not handed
    // to the sheet midway.
    if (state() == State::possible && drags && sheetWouldTake(*scroll, at)) {
        // trackBegan has already seen this touch, so the scroll view must be told it is over; once
        // failed, this recogniser passes on nothing more.
        scroll->release(at, touches.front()->timestamp());
        setState(State::failed);
        return;
    }
    // The first accepted move reports began, later ones changed.
    if (scroll->trackMoved(at, touches.front()->timestamp()))
        setState(state() == State::possible ? State::began : State::changed);
}

void ScrollViewPanGestureRecognizer::touchesEnded(const UITouchList& touches, UIEvent*) {
    auto scroll = scrollView();
    // Runs even if no drag began, because the scroll view has been tracking since touchesBegan.
    if (!touches.empty() && scroll && following())
        scroll->release(touches.front()->location(nullptr), touches.front()->timestamp());
    // A plain tap is still possible here and fails, so it does not count as a drag.
    setState(state() == State::began || state() == State::changed ? State::ended : State::failed);
}

void ScrollViewPanGestureRecognizer::touchesCancelled(const UITouchList& touches, UIEvent* event) {
    auto scroll = scrollView();
    // Comes before the base class handles the cancellation, while the state still tells whether
    // the touch was being followed.
    if (!touches.empty() && scroll && following())
        scroll->release(touches.front()->location(nullptr), touches.front()->timestamp());
    UIGestureRecognizer::touchesCancelled(touches, event);
}
