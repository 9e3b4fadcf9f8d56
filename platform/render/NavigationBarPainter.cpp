#include "platform/render/CairoSupport.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UINavigationBar.h"

namespace platform::render {

namespace {

// The bar's background reaches up under the status bar, as the platform's does; its title,
// items and back indicator are subviews and draw themselves.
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
}

const bool registered = ViewPainters::add("UINavigationBar", paintNavigationBar);

} // namespace

} // namespace platform::render
