#pragma once

#include "platform/render/Renderer.h"
#include "platform/uikit/UIColor.h"

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

class UIWindow;

namespace platform::render {

// Frames of the screen drawn into memory at any scale: for tests, benchmarks and snapshots.
class OffscreenRenderer {
public:
    // A surface of the main screen's size (its current orientation) at `scale` pixels per point.
    explicit OffscreenRenderer(CGFloat scale);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    void draw(const std::vector<std::shared_ptr<UIWindow>>& windows);
    void draw(const std::shared_ptr<UIWindow>& window) { draw(std::vector{window}); }

    // The colour of the pixel under a point of the screen (unpremultiplied); clear outside.
    CGColor colorAt(CGPoint point) const;
    bool writePNG(const std::string& path) const;

    // What the last draw redrew, in points (empty when nothing had changed).
    CGRect lastRedrawnArea() const { return renderer_.lastRedrawnArea(); }
    cairo_surface_t* surface() const { return surface_; }
    CGSize size() const { return size_; }
    CGFloat scale() const { return scale_; }

private:
    Renderer renderer_;
    CGFloat scale_;
    CGSize size_;
    cairo_surface_t* surface_;
};

} // namespace platform::render
