/*
 * Draws a spinner as round-capped strokes around the centre of the view's bounds. The phase picks
 * the leading spoke, and the others lose opacity by how far they trail it. The painter is handed
 * to ViewPainters during static initialisation.
 */
#include "platform/render/CairoSupport.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UIActivityIndicatorView.h"

#include <cmath>

namespace platform::render {

namespace {

// Eight spokes fading behind the brightest one, which goes round once per turn of phase().
void paintActivityIndicator(cairo_t* cr, UIView& view) {
    auto& indicator = static_cast<UIActivityIndicatorView&>(view);
    const CGRect bounds = indicator.bounds();
    const CGFloat radius = std::min(bounds.width(), bounds.height()) / 2;
    if (radius <= 0)
        return;
    constexpr int spokes = 8;
    // Phase 0.3 gives floor(2.4), spoke 2; the remainder brings phase 1 back to spoke 0.
    const int lead = static_cast<int>(std::floor(indicator.phase() * spokes)) % spokes;
    cairo_translate(cr, bounds.width() / 2, bounds.height() / 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, radius * 0.22);
    auto color = indicator.color();
    for (int i = 0; i < spokes; ++i) {
        // The quarter turn back puts spoke 0 at the top.
        const double angle = 2 * M_PI * i / spokes - M_PI / 2;
        // Adding spokes keeps the remainder from going negative: lead 1 and i 3 give 6 behind,
        // hence opacity 0.4.
        const int behind = (lead - i + spokes) % spokes;
        setSourceColor(cr, *color, 1.0 - 0.7 * behind / (spokes - 1));
        cairo_move_to(cr, std::cos(angle) * radius * 0.45, std::sin(angle) * radius * 0.45);
        cairo_line_to(cr, std::cos(angle) * radius * 0.9, std::sin(angle) * radius * 0.9);
        cairo_stroke(cr);
    }
}

const bool registered = ViewPainters::add("UIActivityIndicatorView", paintActivityIndicator);

} // namespace

} // namespace platform::render
