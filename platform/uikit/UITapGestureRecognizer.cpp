/*
 * Measures how far a touch strays from where it began, and recognises a tap on lifting if that
 * stayed within the allowance. Each check uses the straight distance from the start, not the path
 * travelled.
 */
#include "platform/uikit/UITapGestureRecognizer.h"

#include "platform/uikit/UITouch.h"

#include <cmath>

ZB_REGISTER_CLASS(UITapGestureRecognizer, UIGestureRecognizer) {}

void UITapGestureRecognizer::touchesBegan(const UITouchList& touches, UIEvent*) {
    if (touches.empty())
        return;
    start_ = touches.front()->location(nullptr);
    setLocation(start_);
}

void UITapGestureRecognizer::touchesMoved(const UITouchList& touches, UIEvent*) {
    if (touches.empty() || state() != State::possible)
        return;
    CGPoint p = touches.front()->location(nullptr);
    // A shift of 6 across and 8 down is exactly 10 and still counts.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement)
        setState(State::failed);
}

void UITapGestureRecognizer::touchesEnded(const UITouchList& touches, UIEvent*) {
    if (touches.empty() || state() != State::possible)
        return;
    CGPoint p = touches.front()->location(nullptr);
    // Checked again because the lift point may differ from the last reported move.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement) {
        setState(State::failed);
        return;
    }
    setLocation(p);
    setState(State::recognized);
}
