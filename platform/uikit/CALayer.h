#pragma once

#include "platform/uikit/Forward.h"
#include "platform/uikit/Geometry.h"

#include <memory>

// The drawing attributes of a view that its layer carries: rounded corners, clipping and a
// border. Every change marks the owning view for redrawing.
class CALayer {
public:
    explicit CALayer(UIView& owner)
        : owner_(owner) {}
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat radius);
    // Same flag as the view's clipsToBounds.
    bool masksToBounds() const;
    void setMasksToBounds(bool masks);
    const std::shared_ptr<UIColor>& borderColor() const { return borderColor_; }
    void setBorderColor(std::shared_ptr<UIColor> color);
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat width);

    // Ends the view's running animations at once; their completions receive finished = false.
    void removeAllAnimations();

    UIView& view() const { return owner_; }

private:
    UIView& owner_;
    CGFloat cornerRadius_ = 0;
    std::shared_ptr<UIColor> borderColor_;
    CGFloat borderWidth_ = 0;
};
