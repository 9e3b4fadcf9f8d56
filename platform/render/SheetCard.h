#pragma once

#include "platform/uikit/Geometry.h"

#include <cairo.h>

#include <cstddef>
#include <optional>

class UIView;
class UIWindow;

namespace platform::render {

// A presented sheet that does not fill the screen: its view sits in the presentation's
// container, right on the window.
bool isRaisedSheet(const UIView& view);

// On a phone in portrait a page sheet pushes the screen under it back into a card on black, as
// the platform does: `firstSheet` is the window's subview holding the lowest raised sheet, and
// `progress` how far it has risen (0 at the bottom edge, 1 in place).
struct SheetCard {
    std::size_t firstSheet = 0;
    double progress = 0;
};
std::optional<SheetCard> sheetCard(const UIWindow& window);

// Places and clips what is drawn next (the window's subviews below the sheet) as the card.
void enterCard(cairo_t* cr, const SheetCard& card, CGSize screen, CGFloat top);

} // namespace platform::render
