#pragma once

#include "platform/uikit/Geometry.h"

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class UIView;
class UIWindow;

namespace platform::render {

// Draws view trees with Cairo: backgrounds, rounded corners and clipping, borders, alpha,
// transforms, each class's own content (through ViewPainters), cross-dissolves, and the
// status bar over the key window. Everything is drawn from the views' presentation values,
// so a frame shows animations where they are at that moment.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of the windows (bottom first) onto `target`, an image surface of the
    // screen at `scale` pixels per point, replacing what it held. The target's old contents
    // serve as the "before" image of cross-dissolves that start with this frame.
    void drawFrame(cairo_surface_t* target, CGFloat scale,
                   const std::vector<std::shared_ptr<UIWindow>>& windows);

    // Draws one view and its subtree at the current user-space origin (tests, snapshots).
    void drawView(cairo_t* cr, UIView& view);

private:
    struct Dissolve {
        std::uint64_t generation = 0;
        cairo_surface_t* before = nullptr; // device pixels of the view's rectangle
        CGRect rect;                       // that rectangle, in points of the window
    };
    void captureDissolves(cairo_surface_t* target, CGFloat scale, UIView& view);
    void drawDissolve(cairo_t* cr, UIView& view);
    void forgetDissolve(Dissolve& dissolve);

    std::map<const UIView*, Dissolve> dissolves_;
    CGFloat scale_ = 1;
};

} // namespace platform::render
