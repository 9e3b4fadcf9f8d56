/*
 * Places images inside views and draws them, scaling down through a cache where that pays off. An
 * image view's painter gets the target rectangle from its content mode and passes it to the
 * drawing function, which works out the size in device pixels. A picture shown smaller than its
 * bitmap, without rotation or skew, comes from the cache as a ready-made copy; otherwise the
 * bitmap itself is the source. Either way the caller holds one surface reference and releases it
 * after painting.
 */
#include "platform/render/ImagePainter.h"

#include "platform/render/CairoSupport.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UIImageView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::render {

CGRect imageRect(UIViewContentMode mode, CGSize imageSize, const CGRect& bounds) {
    const CGFloat w = imageSize.width, h = imageSize.height;
    const CGFloat bw = bounds.width(), bh = bounds.height();
    // The fractions share out the spare room: an image 40 wide in bounds 100 wide starts at 0, 30
    // or 60 for 0, 0.5 and 1. An image larger than the bounds has negative room and sticks out.
    auto at = [&](CGFloat fx, CGFloat fy) {
        return CGRect(bounds.minX() + (bw - w) * fx, bounds.minY() + (bh - h) * fy, w, h);
    };
    switch (mode) {
    case UIViewContentMode::scaleToFill:
    case UIViewContentMode::redraw:
        return bounds;
    case UIViewContentMode::scaleAspectFit:
    case UIViewContentMode::scaleAspectFill: {
        // An image without area would make the ratios below divide by zero.
        if (w <= 0 || h <= 0)
            return bounds;
        // A 200 x 100 image in 100 x 100 bounds fits at scale 0.5, as 100 x 50 starting 25 down;
        // filling takes scale 1 and starts 50 to the left of the bounds.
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

namespace {

// Scaling a picture down with a good filter reads all of its pixels at every frame; a picture shown
// smaller than it is (an @3x picture on a window drawn at scale 2, say) is scaled once per size and
// kept. Main thread only, like all drawing.
class ScaledImageCache {
public:
    ScaledImageCache() = default;
    // The entries own raw surface references, so a copied cache would destroy them twice.
    ScaledImageCache(const ScaledImageCache&) = delete;
    ScaledImageCache& operator=(const ScaledImageCache&) = delete;
    ~ScaledImageCache() {
        for (auto& entry : entries_)
            cairo_surface_destroy(entry.surface);
    }

    // A surface of exactly width x height pixels showing the image; the caller destroys its reference.
    cairo_surface_t* surface(const CGImageRef& image, int width, int height) {
        ++clock_;
        // Entries match by image identity, not by content. The weak pointer does not keep a
        // picture alive, and once it has expired it locks to null, which cannot equal the non-null
        // image passed in.
        for (auto& entry : entries_)
            if (entry.width == width && entry.height == height && entry.image.lock() == image) {
                entry.used = clock_;
                return cairo_surface_reference(entry.surface);
            }
        cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(scaled);
        cairo_surface_t* source = surfaceFor(*image);
        cairo_scale(cr, double(width) / image->width(), double(height) / image->height());
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
        // Padding repeats the edge pixels, so the filter does not blend transparent surroundings
        // into the border.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(source);
        cairo_destroy(cr);
        // Making room before the insertion keeps the cache at 64 entries or fewer.
        if (entries_.size() >= capacity)
            evict();
        // The entry keeps the reference from creation and the caller gets a second one, so a later
        // eviction cannot free a surface still in use.
        entries_.push_back({image, width, height, scaled, clock_});
        return cairo_surface_reference(scaled);
    }

private:
    static constexpr std::size_t capacity = 64;
    struct Entry {
        std::weak_ptr<const CGImage> image;
        int width;
        int height;
        cairo_surface_t* surface;
        std::uint64_t used;
    };
    // The entry of a picture that is gone, else the one used longest ago.
    void evict() {
        // Must not be called on an empty cache, since the victim is dereferenced without a check.
        auto victim =
            std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.image.expired(); });
        if (victim == entries_.end())
            victim = std::min_element(entries_.begin(), entries_.end(),
                                      [](const Entry& a, const Entry& b) { return a.used < b.used; });
        cairo_surface_destroy(victim->surface);
        entries_.erase(victim);
    }

    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
};

ScaledImageCache& scaledImages() {
    static ScaledImageCache cache;
    return cache;
}

} // namespace

void drawImage(cairo_t* cr, const UIImage& image, const CGRect& rect, const UIColor* tint) {
    const CGImageRef& bitmap = image.cgImage();
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0 || rect.isEmpty())
        return;
    // The size the picture takes on the target, in its pixels.
    double deviceWidth = rect.width(), deviceHeight = rect.height();
    cairo_user_to_device_distance(cr, &deviceWidth, &deviceHeight);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // Rotation or skew sets these terms; the target is then no upright pixel rectangle that a
    // scaled copy could match.
    const bool upright = matrix.xy == 0 && matrix.yx == 0;
    // A mirrored context gives negative distances, hence the absolute values.
    const int pixelWidth = static_cast<int>(std::lround(std::abs(deviceWidth)));
    const int pixelHeight = static_cast<int>(std::lround(std::abs(deviceHeight)));
    // One smaller side is enough. A rectangle 50 wide at scale 2 takes 100 pixels, so a bitmap 150
    // wide counts as shrunk. Sizes that round to 0 are left out, as no copy could be made of them.
    const bool shrunk = upright && pixelWidth > 0 && pixelHeight > 0 &&
                        (pixelWidth < bitmap->width() || pixelHeight < bitmap->height());
    cairo_surface_t* surface =
        shrunk ? scaledImages().surface(bitmap, pixelWidth, pixelHeight) : surfaceFor(*bitmap);
    const int width = shrunk ? pixelWidth : bitmap->width();
    const int height = shrunk ? pixelHeight : bitmap->height();
    cairo_save(cr);
    cairo_translate(cr, rect.minX(), rect.minY());
    // For a shrunk copy 100 pixels wide in a rectangle of 50, this scale of 0.5 cancels the
    // context's 2, giving one copy pixel per target pixel.
    cairo_scale(cr, rect.width() / width, rect.height() / height);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // A scaled copy meets the target pixel for pixel; only the original needs the careful filter.
    cairo_pattern_set_filter(pattern, shrunk ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, width, height);
    // A padded pattern goes on without end, so the clip is what confines the paint or mask to the
    // picture. The restore below lifts it again.
    cairo_clip(cr);
    if (tint && image.renderingMode() == UIImage::RenderingMode::alwaysTemplate) {
        setSourceColor(cr, *tint);
        // The mask uses just the pattern's alpha, so the picture's own colours do not show.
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
    // Nothing here clips to the view's bounds, so an aspect-fill image can spill past them unless
    // the context is already clipped.
    drawImage(cr, *image, imageRect(imageView.contentMode(), image->size(), imageView.bounds()), tint.get());
}

// Initialising this constant is what registers the painter, before it can be looked up by class
// name.
const bool registered = ViewPainters::add("UIImageView", paintImageView);

} // namespace

} // namespace platform::render
