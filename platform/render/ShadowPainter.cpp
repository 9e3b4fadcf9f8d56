/*
 * Draws a layer's shadow beneath its view by blurring an 8-bit mask of the shape. With a shadow
 * path, the constructor paints the shadow at once. Without one it opens a group that gathers what
 * the view draws, and end() takes the shape from that picture, paints the shadow and lays the
 * picture on top. The caller must therefore close its own saves and groups between the two before
 * it calls end().
 */
#include "platform/render/ShadowPainter.h"

#include "platform/render/CairoSupport.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::render {

namespace {

// Three box widths whose passes together blur like a Gaussian of `sigma`.
std::vector<int> boxesFor(double sigma) {
    const int n = 3;
    // Picks the odd widths around the ideal one, so that each box has a centre pixel, and mixes
    // them to come near the wanted spread. For sigma 4 the ideal is 8.06, so lower is 7 and upper
    // 9; m is 1.5, rounded to 2, and the boxes are 7, 7 and 9.
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4 * lower - 4);
    const int withLower = static_cast<int>(std::round(m));
    std::vector<int> boxes;
    for (int i = 0; i < n; ++i)
        boxes.push_back(i < withLower ? lower : upper);
    return boxes;
}

// One running-sum pass of a box `radius` pixels each side along rows (step 1) or columns.
void boxPass(unsigned char* data, int count, int length, int step, int lineStep, int radius,
             std::vector<unsigned char>& line) {
    line.resize(length);
    const int width = 2 * radius + 1;
    for (int l = 0; l < count; ++l) {
        unsigned char* p = data + l * lineStep;
        // Reads from a copy, because the pass overwrites pixels that the window has yet to drop.
        for (int i = 0; i < length; ++i)
            line[i] = p[i * step];
        int sum = 0;
        // Pixels beyond either end count as 0, so the blur fades out there.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            // Adding half the width rounds to the nearest value: a sum of 500 over 3 pixels gives
            // 167, not 166.
            p[i * step] = static_cast<unsigned char>((sum + width / 2) / width);
            // Sliding the window takes one addition and one subtraction, so the cost per pixel
            // does not grow with the radius.
            const int out = i - radius, in = i + radius + 1;
            sum += (in < length ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    }
}

// Measures a unit step along x after the transform, which gives the same length when the view is
// rotated. The lower limit keeps 1 / scale finite.
CGFloat deviceScale(cairo_t* cr) {
    double dx = 1, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    return std::max(std::hypot(dx, dy), 0.01);
}

void appendPath(cairo_t* cr, const CGPath& path) {
    for (const auto& e : path.elements()) {
        switch (e.kind) {
        case CGPath::Element::Kind::move:
            cairo_move_to(cr, e.points[0].x, e.points[0].y);
            break;
        case CGPath::Element::Kind::line:
            cairo_line_to(cr, e.points[0].x, e.points[0].y);
            break;
        case CGPath::Element::Kind::curve:
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                           e.points[2].y);
            break;
        case CGPath::Element::Kind::close:
            cairo_close_path(cr);
            break;
        }
    }
}

// Rasterises the shape (the path, or the alpha of `content`) with a margin for the blur, blurs
// it and paints it in the shadow's colour at the shadow's offset.
void paintShadow(cairo_t* cr, const UIView& view, cairo_pattern_t* content) {
    const CALayer& layer = view.layer();
    const CGFloat scale = deviceScale(cr);
    const CGRect bounds(0, 0, view.bounds().width(), view.bounds().height());
    const CGRect shape = layer.shadowPath() ? layer.shadowPath()->boundingBox() : bounds;
    // The blur's sigma is half the shadow radius, so 1.5 radii are three sigmas, beyond which
    // little is left: radius 8 gives a margin of 13 points.
    const CGFloat margin = std::ceil(1.5 * layer.shadowRadius()) + 1;
    const CGRect area = shape.insetBy(-margin, -margin);
    const int width = static_cast<int>(std::ceil(area.width() * scale));
    const int height = static_cast<int>(std::ceil(area.height() * scale));
    // An empty mask, or one over 16384 pixels on a side, means no shadow; the view itself is still
    // drawn.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* m = cairo_create(mask);
    cairo_scale(m, scale, scale);
    // Brings the margin's corner to the mask's origin, while the shape and `content` keep the
    // view's own coordinates.
    cairo_translate(m, -area.minX(), -area.minY());
    if (layer.shadowPath()) {
        appendPath(m, *layer.shadowPath());
        cairo_fill(m);
    } else {
        cairo_set_source(m, content);
        cairo_paint(m);
    }
    cairo_destroy(m);
    // Cairo must finish its drawing before the bytes are changed directly, and be told of the
    // change afterwards.
    cairo_surface_flush(mask);
    blurAlpha(mask, layer.shadowRadius() * scale / 2);
    cairo_surface_mark_dirty(mask);

    cairo_save(cr);
    const CGColor color =
        layer.shadowColor() ? layer.shadowColor()->resolvedColor(drawingStyle()) : CGColor{0, 0, 0, 1};
    setSourceColor(cr, color, layer.shadowOpacity());
    cairo_translate(cr, area.minX() + layer.shadowOffset().width, area.minY() + layer.shadowOffset().height);
    // One mask pixel covers one device pixel again, whatever the scale.
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

} // namespace

void blurAlpha(cairo_surface_t* surface, double sigma) {
    // A blur this small is left out, and the shape keeps its sharp edge.
    if (sigma < 0.5)
        return;
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> line;
    for (int box : boxesFor(sigma)) {
        const int radius = (box - 1) / 2;
        // Rows first, then columns with step and line step swapped; blurring along both axes in
        // turn gives the blur in two dimensions.
        boxPass(data, height, width, 1, stride, radius, line);
        boxPass(data, width, height, stride, 1, radius, line);
    }
}

ShadowPainter::ShadowPainter(cairo_t* cr, const UIView& view)
    : cr_(cr)
    , view_(view) {
    const CALayer& layer = view.layer();
    if (!layer.hasShadow())
        return;
    if (layer.shadowPath()) {
        paintShadow(cr, view, nullptr);
        return;
    }
    // The whole view is gathered, not only the part this frame redraws, so that the blur near
    // the edge of a redrawn place is the same as in a full frame.
    const UIEdgeInsets out = layer.shadowOutsets();
    const CGRect bounds(0, 0, view.bounds().width(), view.bounds().height());
    // Saves the state so that end() can bring back the clip that is lifted here.
    cairo_save(cr);
    cairo_reset_clip(cr);
    cairo_rectangle(cr, -out.left, -out.top, bounds.width() + out.left + out.right,
                    bounds.height() + out.top + out.bottom);
    cairo_clip(cr);
    cairo_push_group(cr);
    gathering_ = true;
}

void ShadowPainter::end() {
    if (!gathering_)
        return;
    // Cleared first, so that the destructor does nothing after an explicit call.
    gathering_ = false;
    cairo_pattern_t* content = cairo_pop_group(cr_);
    // With the frame's clip back in force, the shadow and the picture stay within the redrawn
    // places.
    cairo_restore(cr_);
    paintShadow(cr_, view_, content);
    cairo_set_source(cr_, content);
    cairo_paint(cr_);
    cairo_pattern_destroy(content);
}

ShadowPainter::~ShadowPainter() {
    end();
}

} // namespace platform::render
