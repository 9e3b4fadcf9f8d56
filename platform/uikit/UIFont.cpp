/*
 * Builds font descriptions, taking registered faces from FontRegistry and composing the system
 * font's name from its weight. Each factory call returns a new object, so fonts are compared by
 * value and not by pointer.
 */
#include "platform/uikit/UIFont.h"

#include "platform/uikit/FontRegistry.h"

namespace {

const char* weightName(UIFont::Weight weight) {
    switch (weight) {
    case UIFont::Weight::ultraLight:
        return "Ultralight";
    case UIFont::Weight::thin:
        return "Thin";
    case UIFont::Weight::light:
        return "Light";
    case UIFont::Weight::regular:
        return "Regular";
    case UIFont::Weight::medium:
        return "Medium";
    case UIFont::Weight::semibold:
        return "Semibold";
    case UIFont::Weight::bold:
        return "Bold";
    case UIFont::Weight::heavy:
        return "Heavy";
    case UIFont::Weight::black:
        return "Black";
    }
    // Reached only by a value outside the enumeration, which a cast can produce; it falls back to
    // the regular name.
    return "Regular";
}

} // namespace

UIFont::UIFont(std::string fontName, std::string familyName, Weight weight, CGFloat pointSize,
               bool isSystemFont)
    : fontName_(std::move(fontName))
    , familyName_(std::move(familyName))
    , weight_(weight)
    , pointSize_(pointSize)
    , system_(isSystemFont) {}

std::shared_ptr<UIFont> UIFont::named(const std::string& name, CGFloat size) {
    // The size plays no part in the lookup. The face supplies both names and the weight.
    auto face = FontRegistry::shared().face(name);
    if (!face)
        return nullptr;
    return std::make_shared<UIFont>(face->fontName, face->familyName, face->weight, size, false);
}

std::shared_ptr<UIFont> UIFont::systemFont(CGFloat ofSize) {
    return systemFont(ofSize, Weight::regular);
}

std::shared_ptr<UIFont> UIFont::boldSystemFont(CGFloat ofSize) {
    return systemFont(ofSize, Weight::bold);
}

// Does not consult the registry, so it never returns null. Semibold gives the name
// ".SFUI-Semibold" in the family ".SF UI".
std::shared_ptr<UIFont> UIFont::systemFont(CGFloat ofSize, Weight weight) {
    return std::make_shared<UIFont>(std::string(".SFUI-") + weightName(weight), ".SF UI", weight, ofSize,
                                    true);
}

std::shared_ptr<UIFont> UIFont::withSize(CGFloat pointSize) const {
    // Resizes a copy, because this object may be shared by other holders. Names, weight and the
    // system flag carry over.
    auto font = std::make_shared<UIFont>(*this);
    font->pointSize_ = pointSize;
    return font;
}
