#pragma once

#include "platform/uikit/UIGestureRecognizer.h"

// Recognises a tap: a touch that lifts inside the view, without having moved far.
class UITapGestureRecognizer : public UIGestureRecognizer {
    ZB_OBJECT(UITapGestureRecognizer)
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    UITapGestureRecognizer() = default;

    void touchesBegan(const UITouchList& touches, UIEvent* event) override;
    void touchesMoved(const UITouchList& touches, UIEvent* event) override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;

    // How far (points) a finger may wander and still tap.
    static constexpr CGFloat allowableMovement = 10;

private:
    CGPoint start_;
};
