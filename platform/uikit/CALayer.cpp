#include "platform/uikit/CALayer.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewAnimator.h"

void CALayer::setCornerRadius(CGFloat radius) {
    cornerRadius_ = radius;
    owner_.setNeedsDisplay();
}

bool CALayer::masksToBounds() const {
    return owner_.clipsToBounds();
}

void CALayer::setMasksToBounds(bool masks) {
    owner_.setClipsToBounds(masks);
}

void CALayer::setBorderColor(std::shared_ptr<UIColor> color) {
    borderColor_ = std::move(color);
    owner_.setNeedsDisplay();
}

void CALayer::setBorderWidth(CGFloat width) {
    borderWidth_ = width;
    owner_.setNeedsDisplay();
}

void CALayer::removeAllAnimations() {
    UIViewAnimator::shared().removeAnimations(owner_);
}
