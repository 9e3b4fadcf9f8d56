#include "platform/render/CairoSupport.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationBar.h"

namespace platform::render {

namespace {

// The platform's back chevron, 13 x 21 points, at the back button's leading edge: the button
// itself draws only its title (often empty) unless the bar has a back indicator image.
void paintBackChevron(cairo_t* cr, UINavigationBar& bar) {
    const auto& button = bar.backButton();
    if (!button || button->isHidden() || bar.backIndicatorImage())
        return;
    const CGRect frame = button->frame();
    const CGFloat x = frame.minX(), middle = frame.midY();
    cairo_save(cr);
    cairo_move_to(cr, x + 11, middle - 8.75);
    cairo_line_to(cr, x + 2, middle);
    cairo_line_to(cr, x + 11, middle + 8.75);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto tint = bar.tintColor() ? bar.tintColor() : UIColor::systemBlue();
    setSourceColor(cr, *tint, button->isEnabled() ? 1 : 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The bar's background reaches up under the status bar, as the platform's does; its title,
// items and a back indicator image are subviews and draw themselves.
void paintNavigationBar(cairo_t* cr, UIView& view) {
    auto& bar = static_cast<UINavigationBar&>(view);
    const CGRect bounds = bar.bounds();
    const CGFloat above = std::max<CGFloat>(0, bar.frame().minY());
    const CGRect area(0, -above, bounds.width(), bounds.height() + above);
    // A background image replaces the tint; an empty one leaves the bar see-through.
    if (auto image = bar.backgroundImage(UIBarMetrics::defaultMetrics)) {
        drawImage(cr, *image, area, nullptr);
    } else if (bar.barTintColor()) {
        cairo_rectangle(cr, area.minX(), area.minY(), area.width(), area.height());
        setSourceColor(cr, *bar.barTintColor());
        cairo_fill(cr);
    } else if (!bar.backgroundColor()) {
        cairo_rectangle(cr, area.minX(), area.minY(), area.width(), area.height());
        setSourceColor(cr, *UIColor::systemBackground(), bar.isTranslucent() ? 0.94 : 1);
        cairo_fill(cr);
    }
    // An empty shadow image takes the hairline away; none set keeps the platform's hairline.
    if (auto shadow = bar.shadowImage()) {
        if (shadow->cgImage())
            drawImage(cr, *shadow, CGRect(0, bounds.height(), bounds.width(), shadow->size().height),
                      nullptr);
    } else {
        cairo_rectangle(cr, 0, bounds.height(), bounds.width(), 1.0 / 3);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
    }
    paintBackChevron(cr, bar);
}

const bool registered = ViewPainters::add("UINavigationBar", paintNavigationBar);

} // namespace

} // namespace platform::render
