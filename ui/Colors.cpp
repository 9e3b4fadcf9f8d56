/*
 * Supplies the palette from function-local statics, so callers share one colour object through the
 * returned reference.
 */
#include "ui/Colors.h"

#include "platform/uikit/UIColor.h"

namespace {

// Maps channels of 0 to 255 onto 0 to 1, fully opaque; 36 becomes about 0.141.
std::shared_ptr<UIColor> rgb(int red, int green, int blue) {
    return std::make_shared<UIColor>(red / 255.0, green / 255.0, blue / 255.0, 1.0);
}

} // namespace

const std::shared_ptr<UIColor>& themeColor() {
    static const std::shared_ptr<UIColor> color = [] {
        // The fallback is cached as well, so the catalogue is asked once.
        auto named = UIColor::named("ThemColor");
        return named ? named : UIColor::black();
    }();
    return color;
}

const std::shared_ptr<UIColor>& pillButtonColor() {
    static const std::shared_ptr<UIColor> color = rgb(36, 123, 160);
    return color;
}

const std::shared_ptr<UIColor>& lightBackgroundColor() {
    static const std::shared_ptr<UIColor> color = rgb(251, 247, 242);
    return color;
}

const std::shared_ptr<UIColor>& lightTextColor() {
    static const std::shared_ptr<UIColor> color = rgb(88, 99, 104);
    return color;
}
