#include "platform/render/CairoSupport.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITableViewCellAccessory.h"

namespace platform::render {

namespace {

// The disclosure chevron in the platform's light grey, and the checkmark in the tint colour,
// both as round-capped strokes filling the accessory's box.
void paintAccessory(cairo_t* cr, UIView& view) {
    auto& accessory = static_cast<UITableViewCellAccessory&>(view);
    const CGRect b = accessory.bounds();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (accessory.glyph() == UITableViewCellAccessory::Glyph::chevron) {
        cairo_move_to(cr, b.minX() + 1.5, b.minY() + 1.5);
        cairo_line_to(cr, b.maxX() - 1.5, b.midY());
        cairo_line_to(cr, b.minX() + 1.5, b.maxY() - 1.5);
        cairo_set_line_width(cr, 2);
        setSourceColor(cr, *UIColor::systemGray3());
    } else {
        cairo_move_to(cr, b.minX() + 1.5, b.midY() + 0.5);
        cairo_line_to(cr, b.minX() + b.width() * 0.36, b.maxY() - 1.5);
        cairo_line_to(cr, b.maxX() - 1.5, b.minY() + 1.5);
        cairo_set_line_width(cr, 2.2);
        auto tint = accessory.tintColor() ? accessory.tintColor() : UIColor::systemBlue();
        setSourceColor(cr, *tint);
    }
    cairo_stroke(cr);
}

const bool registered = ViewPainters::add("UITableViewCellAccessory", paintAccessory);

} // namespace

} // namespace platform::render
