#pragma once

#include "platform/uikit/UIView.h"

#include <functional>
#include <memory>

class UIImageView;

// A view that carries a pop-up (its front-most subview) and takes it away again with the
// animation of its presentation type, after which the pop-up and the overlay leave the view
// tree, the blur image is cleared and the caller's completion runs.
class PopUpOverlay : public UIView {
    ZB_OBJECT(PopUpOverlay)
public:
    enum class PopUpPresentType {
        none,
        center,
        bottom,
        topToCenter,
        bottomToCenter,
        leftToCenter,
        rightToCenter
    };

    PopUpOverlay() = default;
    explicit PopUpOverlay(const CGRect& frame)
        : UIView(frame) {}

    // The close action ("btnCloseTappedWithSender:"): removes the pop-up only when an outside
    // tap may close it.
    void btnCloseTapped(const ObjectPtr& sender);
    // The completion runs only once the removal has ended (not when an animation was cut short).
    void removeOverlay(const std::shared_ptr<UIView>& contentView, std::function<void()> completion = {});

    bool shouldOutSideClick = false;
    PopUpPresentType type = PopUpPresentType::none;
    std::weak_ptr<UIImageView> imgVBlur;

private:
    void finalRemoval(const std::shared_ptr<UIView>& contentView, const std::function<void()>& completion);
};
