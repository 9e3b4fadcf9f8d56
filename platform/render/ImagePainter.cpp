#include "platform/render/ImagePainter.h"

#include "platform/render/CairoSupport.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UIImageView.h"

#include <algorithm>

namespace platform::render {

CGRect imageRect(UIViewContentMode mode, CGSize imageSize, const CGRect& bounds) {
    const CGFloat w = imageSize.width, h = imageSize.height;
    const CGFloat bw = bounds.width(), bh = bounds.height();
    auto at = [&](CGFloat fx, CGFloat fy) {
        return CGRect(bounds.minX() + (bw - w) * fx, bounds.minY() + (bh - h) * fy, w, h);
    };
    switch (mode) {
    case UIViewContentMode::scaleToFill:
    case UIViewContentMode::redraw:
        return bounds;
    case UIViewContentMode::scaleAspectFit:
    case UIViewContentMode::scaleAspectFill: {
        if (w <= 0 || h <= 0)
            return bounds;
        CGFloat s =
            mode == UIViewContentMode::scaleAspectFit ? std::min(bw / w, bh / h) : std::max(bw / w, bh / h);
        return {bounds.minX() + (bw - w * s) / 2, bounds.minY() + (bh - h * s) / 2, w * s, h * s};
    }
    case UIViewContentMode::center:
        return at(0.5, 0.5);
    case UIViewContentMode::top:
        return at(0.5, 0);
    case UIViewContentMode::bottom:
        return at(0.5, 1);
    case UIViewContentMode::left:
        return at(0, 0.5);
    case UIViewContentMode::right:
        return at(1, 0.5);
    case UIViewContentMode::topLeft:
        return at(0, 0);
    case UIViewContentMode::topRight:
        return at(1, 0);
    case UIViewContentMode::bottomLeft:
        return at(0, 1);
    case UIViewContentMode::bottomRight:
        return at(1, 1);
    }
    return bounds;
}

void drawImage(cairo_t* cr, const UIImage& image, const CGRect& rect, const UIColor* tint) {
    const CGImageRef& bitmap = image.cgImage();
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0 || rect.isEmpty())
        return;
    cairo_surface_t* surface = surfaceFor(*bitmap);
    cairo_save(cr);
    cairo_translate(cr, rect.minX(), rect.minY());
    cairo_scale(cr, rect.width() / bitmap->width(), rect.height() / bitmap->height());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, bitmap->width(), bitmap->height());
    cairo_clip(cr);
    if (tint && image.renderingMode() == UIImage::RenderingMode::alwaysTemplate) {
        setSourceColor(cr, *tint);
        cairo_mask(cr, pattern);
    } else {
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
    }
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

namespace {

void paintImageView(cairo_t* cr, UIView& view) {
    auto& imageView = static_cast<UIImageView&>(view);
    auto image = imageView.displayedImage();
    if (!image)
        return;
    auto tint = imageView.tintColor();
    drawImage(cr, *image, imageRect(imageView.contentMode(), image->size(), imageView.bounds()), tint.get());
}

const bool registered = ViewPainters::add("UIImageView", paintImageView);

} // namespace

} // namespace platform::render
