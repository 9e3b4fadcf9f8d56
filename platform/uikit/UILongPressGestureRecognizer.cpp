/*
 * Turns a touch and a run loop task into a gesture. The first touch records its place and
 * schedules the task, and that task, not a touch event, moves the state from possible to began.
 * Until then a move beyond the allowance or a lift fails the gesture; afterwards they report
 * changed and ended. A nonzero timer_ means a task is pending, so touch handlers that stop the
 * wait early cancel it and zero the id.
 */
#include "platform/uikit/UILongPressGestureRecognizer.h"

#include "platform/uikit/UITouch.h"

#include <cmath>

ZB_REGISTER_CLASS(UILongPressGestureRecognizer, UIGestureRecognizer) {
    c.property("minimumPressDuration", [](UILongPressGestureRecognizer& r, const Value& v) {
        if (auto seconds = v.numberValue())
            r.setMinimumPressDuration(*seconds);
    });
}

UILongPressGestureRecognizer::~UILongPressGestureRecognizer() {
    if (timer_)
        RunLoop::main().cancel(timer_);
}

void UILongPressGestureRecognizer::touchesBegan(const UITouchList& touches, UIEvent*) {
    if (touches.empty() || state() != State::possible)
        return;
    start_ = touches.front()->location(nullptr);
    setLocation(start_);
    if (timer_)
        RunLoop::main().cancel(timer_);
    // The task holds the recognizer weakly, so a pending press does not keep it alive.
    std::weak_ptr<NSObject> weak = weak_from_this();
    timer_ = RunLoop::main().schedule(RunLoop::main().now() + minimumPressDuration_, [weak] {
        if (auto self = weak.lock())
            static_cast<UILongPressGestureRecognizer&>(*self).pressTimeUp();
    });
}

void UILongPressGestureRecognizer::pressTimeUp() {
    // The task has fired, so its id is dropped first; later handlers then find nothing to cancel.
    timer_ = 0;
    if (state() == State::possible && isEnabled())
        setState(State::began);
}

void UILongPressGestureRecognizer::touchesMoved(const UITouchList& touches, UIEvent*) {
    if (touches.empty())
        return;
    CGPoint p = touches.front()->location(nullptr);
    if (state() == State::possible) {
        // With the default allowance of 10, a move by (6, 8) is exactly 10 and keeps waiting; (8,
        // 8) is about 11.3 and fails.
        if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement_) {
            RunLoop::main().cancel(timer_);
            timer_ = 0;
            setState(State::failed);
        }
    } else if (state() == State::began || state() == State::changed) {
        setLocation(p);
        setState(State::changed);
    }
}

void UILongPressGestureRecognizer::touchesEnded(const UITouchList& touches, UIEvent*) {
    if (timer_) {
        RunLoop::main().cancel(timer_);
        timer_ = 0;
    }
    if (state() == State::began || state() == State::changed) {
        if (!touches.empty())
            setLocation(touches.front()->location(nullptr));
        setState(State::ended);
    } else if (state() == State::possible) {
        setState(State::failed);
    }
}

void UILongPressGestureRecognizer::touchesCancelled(const UITouchList& touches, UIEvent* event) {
    if (timer_) {
        RunLoop::main().cancel(timer_);
        timer_ = 0;
    }
    UIGestureRecognizer::touchesCancelled(touches, event);
}

void UILongPressGestureRecognizer::reset() {
    if (timer_) {
        RunLoop::main().cancel(timer_);
        timer_ = 0;
    }
    UIGestureRecognizer::reset();
}
