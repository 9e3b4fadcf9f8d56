/*
 * Turns the toolkit's colours, rectangles and images into Cairo sources, paths and surfaces. A
 * UIColor is first resolved for the system's current style and then takes the same route as a
 * plain CGColor. The path helper only adds to the context's path and leaves filling or clipping to
 * its caller.
 */
#include "platform/render/CairoSupport.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

UIUserInterfaceStyle drawingStyle() {
    return UITraitCollection::systemStyle();
}

// The two alphas multiply: 0.5 on a half-transparent colour gives 0.25.
void setSourceColor(cairo_t* cr, const CGColor& c, CGFloat alpha) {
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * alpha);
}

void setSourceColor(cairo_t* cr, const UIColor& color, CGFloat alpha) {
    setSourceColor(cr, color.resolvedColor(drawingStyle()), alpha);
}

void roundedRectPath(cairo_t* cr, const CGRect& rect, CGFloat radius, std::uint8_t corners) {
    // On a 100 x 20 rectangle a radius of 30 becomes 10, so neighbouring arcs cannot overlap.
    radius = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    if (radius <= 0 || (corners & 15) == 0) {
        cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height());
        return;
    }
    const double x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    // The corner bits: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
    auto k = [&](int bit) { return (corners & bit) ? radius : 0.0; };
    // Without a new sub-path the first arc would be joined by a line to any current point.
    cairo_new_sub_path(cr);
    // An unrounded corner has radius 0, so its arc shrinks to the corner point and the path still
    // turns there.
    cairo_arc(cr, x1 - k(2), y0 + k(2), k(2), -M_PI / 2, 0);
    cairo_arc(cr, x1 - k(8), y1 - k(8), k(8), 0, M_PI / 2);
    cairo_arc(cr, x0 + k(4), y1 - k(4), k(4), M_PI / 2, M_PI);
    cairo_arc(cr, x0 + k(1), y0 + k(1), k(1), M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

cairo_surface_t* surfaceFor(const CGImage& image) {
    // NOTE: Cairo only reads these pixels: the renderer never draws into an image's surface.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels().data()));
    // The row stride of four bytes per pixel means the image's rows must follow each other without
    // padding.
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width(), image.height(),
                                               image.width() * 4);
}

} // namespace platform::render
