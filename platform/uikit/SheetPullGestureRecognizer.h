#pragma once

#include "platform/uikit/UIGestureRecognizer.h"

// Pulling a presented sheet down closes it, as on a phone: the sheet follows the finger down,
// and let go far enough down it slides away from where the finger left it; otherwise it
// springs back. A screen that is modal in presentation stays, as does one whose scrolled
// content the pull would scroll back. The presentation puts one on each sheet's container.
class SheetPullGestureRecognizer : public UIGestureRecognizer {
    ZB_OBJECT(SheetPullGestureRecognizer)
public:
    SheetPullGestureRecognizer() = default;
    explicit SheetPullGestureRecognizer(const std::shared_ptr<UIViewController>& sheet)
        : sheet_(sheet) {}

    // How far down (points) a sheet must be pulled to close.
    static constexpr CGFloat dismissDistance = 120;
    // How long a sheet let go too early takes to spring back.
    static constexpr double springBackDuration = 0.3;

    void touchesBegan(const UITouchList& touches, UIEvent* event) override;
    void touchesMoved(const UITouchList& touches, UIEvent* event) override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchList& touches, UIEvent* event) override;

private:
    // The sheet's view, while the touch may still pull it.
    std::shared_ptr<UIView> pulledView() const;
    void springBack();

    std::weak_ptr<UIViewController> sheet_;
    CGPoint start_;
};
