#pragma once

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UITraitCollection.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A colour value in the device RGB space, components 0 to 1, unpremultiplied.
struct CGColor {
    CGFloat red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const CGColor&) const = default;
};

// A colour, possibly with a separate variant for the dark appearance. Immutable; shared as
// std::shared_ptr<UIColor>, an empty pointer being "no colour".
class UIColor {
public:
    UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    UIColor(CGFloat white, CGFloat alpha);
    explicit UIColor(const CGColor& cgColor);
    // A colour that follows the appearance: `any` in light, `dark` in dark.
    UIColor(const CGColor& any, const CGColor& dark);

    // The colour of that name in the application's colour catalogue (Colors.json); empty
    // when the catalogue has no such colour.
    static std::shared_ptr<UIColor> named(const std::string& name);
    // "#RRGGBB" or "#RRGGBBAA" (the "#" optional); empty for anything else.
    static std::shared_ptr<UIColor> fromHex(std::string_view hex);
    // A system or plain colour by its name ("systemRed", "white", "clear", "label", ...);
    // empty for an unknown name.
    static std::shared_ptr<UIColor> systemColor(const std::string& name);

    static std::shared_ptr<UIColor> black();
    static std::shared_ptr<UIColor> white();
    static std::shared_ptr<UIColor> clear();
    static std::shared_ptr<UIColor> gray();
    static std::shared_ptr<UIColor> lightGray();
    static std::shared_ptr<UIColor> darkGray();
    static std::shared_ptr<UIColor> red();
    static std::shared_ptr<UIColor> systemRed();
    static std::shared_ptr<UIColor> systemGreen();
    static std::shared_ptr<UIColor> systemOrange();
    static std::shared_ptr<UIColor> systemBlue();
    static std::shared_ptr<UIColor> systemGray();
    static std::shared_ptr<UIColor> label();
    static std::shared_ptr<UIColor> secondaryLabel();
    static std::shared_ptr<UIColor> placeholderText();
    static std::shared_ptr<UIColor> systemBackground();
    static std::shared_ptr<UIColor> separator();
    static std::shared_ptr<UIColor> systemGray3();
    static std::shared_ptr<UIColor> systemGray4();
    static std::shared_ptr<UIColor> secondarySystemBackground();
    static std::shared_ptr<UIColor> systemGroupedBackground();
    static std::shared_ptr<UIColor> secondarySystemGroupedBackground();
    static std::shared_ptr<UIColor> tertiaryLabel();

    // Components of the light ("any") variant.
    CGFloat redComponent() const { return any_.red; }
    CGFloat greenComponent() const { return any_.green; }
    CGFloat blueComponent() const { return any_.blue; }
    CGFloat alphaComponent() const { return any_.alpha; }
    bool getRed(CGFloat& red, CGFloat& green, CGFloat& blue, CGFloat& alpha) const;

    // The platform colour value of the light variant, as layers store it.
    CGColor cgColor() const { return any_; }
    bool isDynamic() const { return dark_.has_value(); }
    // The variant for an appearance (unspecified counts as light).
    CGColor resolvedColor(UIUserInterfaceStyle style) const;
    CGColor resolvedColor(const UITraitCollection& traits) const {
        return resolvedColor(traits.userInterfaceStyle());
    }

    std::shared_ptr<UIColor> withAlphaComponent(CGFloat alpha) const;
    // "#RRGGBB", or "#RRGGBBAA" when not opaque, of the light variant.
    std::string hexString() const;

    // Equal when every component of both variants differs by at most `tolerance`.
    bool isApproximatelyEqual(const UIColor& other, CGFloat tolerance = 1.0 / 512) const;
    bool operator==(const UIColor& other) const { return any_ == other.any_ && dark_ == other.dark_; }

private:
    CGColor any_;
    std::optional<CGColor> dark_;
};
