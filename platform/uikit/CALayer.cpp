/*
 * Holds a layer's drawing attributes and asks the owning view to redraw when one is set. Clipping
 * is the exception: it is read from and written to the view, so that there is a single flag. The
 * shadow can also be set from interface files, through key paths registered during static
 * initialisation that call the same setters. hasShadow() decides whether a shadow exists, and
 * shadowOutsets() builds on it to measure the area beyond the bounds. The owner is held by
 * reference and must outlive any use of the layer.
 */
#include "platform/uikit/CALayer.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewAnimator.h"
#include "platform/uikit/nib/NibProperties.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>
#include <cmath>

namespace {

// Interface files set a layer's shadow by its key path, as runtime attributes do.
[[maybe_unused]] const bool shadowPropertiesRegistered = [] {
    using namespace platform::nib;
    extendProperty<UIView>("layer.shadowColor",
                           [](UIView& v, const Value& x) { v.layer().setShadowColor(colorValue(x)); });
    extendProperty<UIView>("layer.shadowOpacity", [](UIView& v, const Value& x) {
        v.layer().setShadowOpacity(static_cast<float>(numberValue(x)));
    });
    extendProperty<UIView>("layer.shadowOffset",
                           [](UIView& v, const Value& x) { v.layer().setShadowOffset(sizeValue(x)); });
    extendProperty<UIView>("layer.shadowRadius",
                           [](UIView& v, const Value& x) { v.layer().setShadowRadius(numberValue(x)); });
    return true;
}();

} // namespace

void CALayer::setCornerRadius(CGFloat radius) {
    cornerRadius_ = radius;
    owner_.setNeedsDisplay();
}

void CALayer::setMaskedCorners(std::uint8_t corners) {
    // Bits outside the four corners are dropped, so 31 is stored as 15.
    maskedCorners_ = corners & allLayerCorners;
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

void CALayer::setShadowColor(std::shared_ptr<UIColor> color) {
    shadowColor_ = std::move(color);
    owner_.setNeedsDisplay();
}

void CALayer::setShadowOpacity(float opacity) {
    shadowOpacity_ = std::clamp(opacity, 0.0f, 1.0f);
    owner_.setNeedsDisplay();
}

void CALayer::setShadowOffset(CGSize offset) {
    shadowOffset_ = offset;
    owner_.setNeedsDisplay();
}

void CALayer::setShadowRadius(CGFloat radius) {
    // A negative radius becomes 0, so the blur margin in shadowOutsets() is at least 1.
    shadowRadius_ = std::max<CGFloat>(0, radius);
    owner_.setNeedsDisplay();
}

void CALayer::setShadowPath(std::optional<CGPath> path) {
    shadowPath_ = std::move(path);
    owner_.setNeedsDisplay();
}

bool CALayer::hasShadow() const {
    // A layer's shadow colour defaults to opaque black.
    const CGFloat alpha = shadowColor_ ? shadowColor_->cgColor().alpha : 1;
    // A missing colour counts as opaque, so the opacity, 0 by default, is what keeps a new layer
    // without a shadow.
    return shadowOpacity_ > 0 && alpha > 0 && !masksToBounds();
}

UIEdgeInsets CALayer::shadowOutsets() const {
    if (!hasShadow())
        return {};
    // The blur spreads about its radius on each side of the shape.
    const CGFloat blur = std::ceil(1.5 * shadowRadius_) + 1;
    CGRect shape = shadowPath_ ? shadowPath_->boundingBox() : owner_.bounds();
    // The outsets are measured from the view's edges, so the origin of the bounds, which need not
    // be zero, is taken out. A shadow path keeps its own position.
    if (!shadowPath_)
        shape.origin = {0, 0};
    const CGSize size = owner_.bounds().size;
    auto out = [](CGFloat v) { return std::max<CGFloat>(0, v); };
    // The order is top, left, bottom, right. For a 100 x 50 view with no path, radius 3 and offset
    // (0, -3), the blur is ceil(4.5) + 1 = 6, which gives 9, 6, 3 and 6. A side the shadow does
    // not reach comes out negative and is raised to 0: an offset of 10 downwards makes the top -10
    // + 6 = -4, hence 0.
    return {out(-(shape.minY() + shadowOffset_.height) + blur),
            out(-(shape.minX() + shadowOffset_.width) + blur),
            out(shape.maxY() + shadowOffset_.height + blur - size.height),
            out(shape.maxX() + shadowOffset_.width + blur - size.width)};
}

void CALayer::removeAllAnimations() {
    UIViewAnimator::shared().removeAnimations(owner_);
}
