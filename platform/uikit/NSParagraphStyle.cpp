/*
 * Makes the shared default paragraph style once, on first use.
 */
#include "platform/uikit/NSParagraphStyle.h"

std::shared_ptr<NSParagraphStyle> NSParagraphStyle::defaultStyle() {
    static const auto style = std::make_shared<NSParagraphStyle>();
    return style;
}
