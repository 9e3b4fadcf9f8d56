/*
 * Keeps one Cairo image surface the size of the main screen, has a Renderer draw windows onto it,
 * and reads single pixels back or saves the whole as a PNG. Since each draw goes to the same
 * surface, a later one may repaint just the places that changed.
 */
#include "platform/render/OffscreenRenderer.h"

#include "platform/foundation/Console.h"
#include "platform/render/RenderSetup.h"
#include "platform/uikit/UIScreen.h"

#include <cmath>

namespace platform::render {

OffscreenRenderer::OffscreenRenderer(CGFloat scale)
    : scale_(scale)
    , size_(UIScreen::main()->bounds().size) {
    setUp();
    surface_ =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(size_.width * scale)),
                                   static_cast<int>(std::ceil(size_.height * scale)));
}

OffscreenRenderer::~OffscreenRenderer() {
    cairo_surface_destroy(surface_);
}

void OffscreenRenderer::draw(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    renderer_.drawFrame(surface_, scale_, windows);
}

CGColor OffscreenRenderer::colorAt(CGPoint point) const {
    // Rounds down, not toward zero: a point at -0.2 becomes pixel -1 and is turned away below,
    // where a plain cast would read pixel 0.
    const int x = static_cast<int>(std::floor(point.x * scale_)),
              y = static_cast<int>(std::floor(point.y * scale_));
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface_) ||
        y >= cairo_image_surface_get_height(surface_))
        return {0, 0, 0, 0};
    const auto* row = cairo_image_surface_get_data(surface_) +
                      static_cast<std::size_t>(y) * cairo_image_surface_get_stride(surface_);
    // ARGB32 pixels are native-endian words with premultiplied colour, so the channels are divided
    // by alpha: 0x80800000 gives red 1 at alpha 0.5.
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    const double a = (pixel >> 24) / 255.0;
    if (a <= 0)
        return {0, 0, 0, 0};
    auto channel = [&](int shift) { return ((pixel >> shift) & 0xFF) / 255.0 / a; };
    return {channel(16), channel(8), channel(0), a};
}

bool OffscreenRenderer::writePNG(const std::string& path) const {
    cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        platform::consoleLine("Renderer: cannot write " + path + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

} // namespace platform::render
