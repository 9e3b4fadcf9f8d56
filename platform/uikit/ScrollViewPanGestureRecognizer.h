#pragma once

#include "platform/uikit/UIGestureRecognizer.h"

// A scroll view's drags that begin on a control in its content (a button, a text field): the
// control keeps its touches from the scroll view, so this recogniser follows them instead and,
// once the finger drags the content (or touches it while it moves), takes the touch from the
// control. Every other touch reaches the scroll view itself and this one stays out of it, as
// do the touches of a text field being edited, whose drags select its text.
class ScrollViewPanGestureRecognizer : public UIGestureRecognizer {
    ZB_OBJECT(ScrollViewPanGestureRecognizer)
public:
    ScrollViewPanGestureRecognizer() = default;

    void touchesBegan(const UITouchList& touches, UIEvent* event) override;
    void touchesMoved(const UITouchList& touches, UIEvent* event) override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchList& touches, UIEvent* event) override;

private:
    std::shared_ptr<UIScrollView> scrollView() const;
    bool following() const;
    // A sheet around the scroll view that a downward pull from the content's top would move.
    bool sheetWouldTake(const UIScrollView& scroll, CGPoint location) const;

    CGPoint start_;
};
