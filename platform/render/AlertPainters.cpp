/*
 * Fills a popover's arrow by replaying its outline as a Cairo path. An arrow without a fill colour
 * or with an empty outline draws nothing. The function is registered under the view's class name
 * during static initialisation.
 */
#include "platform/render/CairoSupport.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIPopoverPresentationController.h"

namespace platform::render {

namespace {

void paintPopoverArrow(cairo_t* cr, UIView& view) {
    auto& arrow = static_cast<UIPopoverArrowView&>(view);
    const CGPath outline = arrow.outline();
    if (!arrow.fillColor() || outline.isEmpty())
        return;
    // An element of a kind not tested here adds nothing to the path.
    for (const auto& e : outline.elements()) {
        if (e.kind == CGPath::Element::Kind::move)
            cairo_move_to(cr, e.points[0].x, e.points[0].y);
        else if (e.kind == CGPath::Element::Kind::line)
            cairo_line_to(cr, e.points[0].x, e.points[0].y);
        else if (e.kind == CGPath::Element::Kind::close)
            cairo_close_path(cr);
    }
    setSourceColor(cr, *arrow.fillColor());
    cairo_fill(cr);
}

const bool registered = ViewPainters::add("UIPopoverArrowView", paintPopoverArrow);

} // namespace

} // namespace platform::render
