#pragma once

#include "platform/uikit/CGPath.h"
#include "platform/uikit/Forward.h"
#include "platform/uikit/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>

// Which corners a layer's corner radius rounds.
enum CACornerMask : std::uint8_t {
    layerMinXMinYCorner = 1,
    layerMaxXMinYCorner = 2,
    layerMinXMaxYCorner = 4,
    layerMaxXMaxYCorner = 8,
    allLayerCorners = 15,
};

// The drawing attributes of a view that its layer carries: rounded corners, clipping, a
// border and a shadow. Every change marks the owning view for redrawing.
class CALayer {
public:
    explicit CALayer(UIView& owner)
        : owner_(owner) {}
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat radius);
    std::uint8_t maskedCorners() const { return maskedCorners_; }
    void setMaskedCorners(std::uint8_t corners);
    // Same flag as the view's clipsToBounds.
    bool masksToBounds() const;
    void setMasksToBounds(bool masks);
    const std::shared_ptr<UIColor>& borderColor() const { return borderColor_; }
    void setBorderColor(std::shared_ptr<UIColor> color);
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat width);

    // The shadow falls behind the view, in the shape of the shadow path when there is one, else
    // of what the view draws; masking to bounds cuts it away, as on the platform.
    const std::shared_ptr<UIColor>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::shared_ptr<UIColor> color);
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float opacity);
    CGSize shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(CGSize offset);
    CGFloat shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(CGFloat radius);
    const std::optional<CGPath>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<CGPath> path);
    // Whether a shadow is drawn at all.
    bool hasShadow() const;
    // How far the shadow reaches past the view's bounds on each side (the blur included).
    UIEdgeInsets shadowOutsets() const;

    // Ends the view's running animations at once; their completions receive finished = false.
    void removeAllAnimations();

    UIView& view() const { return owner_; }

private:
    UIView& owner_;
    CGFloat cornerRadius_ = 0;
    std::uint8_t maskedCorners_ = allLayerCorners;
    std::shared_ptr<UIColor> borderColor_;
    CGFloat borderWidth_ = 0;
    std::shared_ptr<UIColor> shadowColor_;
    float shadowOpacity_ = 0;
    CGSize shadowOffset_{0, -3};
    CGFloat shadowRadius_ = 3;
    std::optional<CGPath> shadowPath_;
};
