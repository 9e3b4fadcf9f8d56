#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIGestureRecognizer.h"

// Recognises a finger held still for minimumPressDuration (timed by the run loop's clock):
// began when the time is up, changed as it moves, ended when it lifts.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
    ZB_OBJECT(UILongPressGestureRecognizer)
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    UILongPressGestureRecognizer() = default;
    ~UILongPressGestureRecognizer() override;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    CGFloat allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(CGFloat points) { allowableMovement_ = points; }

    void touchesBegan(const UITouchList& touches, UIEvent* event) override;
    void touchesMoved(const UITouchList& touches, UIEvent* event) override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchList& touches, UIEvent* event) override;
    void reset() override;

private:
    void pressTimeUp();

    double minimumPressDuration_ = 0.5;
    CGFloat allowableMovement_ = 10;
    CGPoint start_;
    RunLoop::TaskId timer_ = 0;
};
