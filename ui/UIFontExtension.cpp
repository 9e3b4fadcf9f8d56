/*
 * Shifts a font's point size by the device flags, then makes the font again at that size.
 */
#include "ui/UIFontExtension.h"

#include "platform/uikit/UIFont.h"

std::shared_ptr<UIFont> deviceAdjustedFont(const UIFont& font) {
    DeviceSizeFlags flags;
    flags.isIPhone5Size = isIPhone5Size();
    flags.isIPhone8PlusSize = isIPhone8PlusSize();
    flags.isIPhoneXRSize = isIPhoneXRSize();
    return deviceAdjustedFont(font, flags);
}

std::shared_ptr<UIFont> deviceAdjustedFont(const UIFont& font, const DeviceSizeFlags& flags) {
    CGFloat size = font.pointSize();
    // The first flag set wins, so 17 points become 14 or 19, never both shifts.
    if (flags.isIPhone5Size)
        size -= 3;
    else if (flags.isIPhone8PlusSize)
        size += 2;
    else if (flags.isIPhoneXRSize)
        size += 2;
    // Resizes the font directly, without a lookup by name.
    if (font.isSystemFont())
        return font.withSize(size);
    return UIFont::named(font.fontName(), size);
}
