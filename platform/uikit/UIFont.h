#pragma once

#include "platform/uikit/Geometry.h"

#include <memory>
#include <string>

// A font: a face by PostScript name at a point size. Immutable; shared as
// std::shared_ptr<UIFont>, an empty pointer being "no font".
class UIFont {
public:
    enum class Weight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

    // The face of that name at the size; empty when no such face is registered (FontRegistry).
    static std::shared_ptr<UIFont> named(const std::string& name, CGFloat size);
    static std::shared_ptr<UIFont> systemFont(CGFloat ofSize);
    static std::shared_ptr<UIFont> boldSystemFont(CGFloat ofSize);
    static std::shared_ptr<UIFont> systemFont(CGFloat ofSize, Weight weight);

    UIFont(std::string fontName, std::string familyName, Weight weight, CGFloat pointSize, bool isSystemFont);

    const std::string& fontName() const { return fontName_; }
    const std::string& familyName() const { return familyName_; }
    CGFloat pointSize() const { return pointSize_; }
    Weight weight() const { return weight_; }
    // The system font has no registered face; the renderer draws it with its default family.
    bool isSystemFont() const { return system_; }
    // A typical line height (ascender + descender + leading) for layout without a renderer.
    CGFloat lineHeight() const { return pointSize_ * 1.2; }

    std::shared_ptr<UIFont> withSize(CGFloat pointSize) const;

    bool operator==(const UIFont& other) const {
        return fontName_ == other.fontName_ && pointSize_ == other.pointSize_ && system_ == other.system_;
    }

private:
    std::string fontName_;
    std::string familyName_;
    Weight weight_;
    CGFloat pointSize_;
    bool system_;
};
