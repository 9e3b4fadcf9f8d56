/*
 * Paints table cell accessories and the separator lines below a table's last row. Both painters
 * are registered by class name during static initialisation, and each casts the view it gets to
 * the class it was registered under, so name and cast have to match.
 */
#include "platform/render/CairoSupport.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCellAccessory.h"

#include <algorithm>
#include <cmath>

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
        // The 1.5 inset exceeds half the stroke width, so the round caps stay inside the box.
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

// The separators a plain table rules under its last row, one device pixel thick.
void paintTable(cairo_t* cr, UIView& view) {
    auto& table = static_cast<UITableView&>(view);
    if (!table.showsFillerSeparators())
        return;
    const CGRect b = table.bounds();
    const CGFloat step = table.fillerRowHeight();
    double px = 1, py = 1;
    // Converts one device pixel to user units: a scale of 3 gives 1/3. The absolute value covers a
    // flipped y axis.
    cairo_device_to_user_distance(cr, &px, &py);
    const CGFloat line = std::abs(py);
    const UIEdgeInsets inset = table.separatorInset();
    const CGFloat width = b.width() - inset.left - inset.right;
    if (width <= 0)
        return;
    // y is the bottom edge of the first filler row, measured from the visible top: content 200
    // high scrolled by 50 with 44-point rows gives 194.
    CGFloat y = table.contentSize().height - b.minY() + step;
    if (y < 0)
        y += std::ceil(-y / step) * step; // the first filler row in view
    for (; y - line < b.height(); y += step)
        cairo_rectangle(cr, inset.left, y - line, width, line);
    setSourceColor(cr, table.separatorColor() ? *table.separatorColor() : *UIColor::separator());
    cairo_fill(cr);
}

// The second painter is added only if the first add returns true.
const bool registered = ViewPainters::add("UITableViewCellAccessory", paintAccessory) &&
                        ViewPainters::add("UITableView", paintTable);

} // namespace

} // namespace platform::render
