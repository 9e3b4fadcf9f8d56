#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/render/DamageTracker.h"
#include "platform/render/StatusBar.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIViewController.h"

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class UIView;
class UIWindow;

namespace platform::render {

// Draws view trees with Cairo: backgrounds, rounded corners and clipping, borders, alpha,
// transforms, each class's own content (through ViewPainters), cross-dissolves, and the
// status bar over the key window. Everything is drawn from the views' presentation values,
// so a frame shows animations where they are at that moment. A frame redraws only the places
// that changed since the last one drawn on the same surface; while anything animates, when the
// appearance or the surface changes, it redraws the whole screen.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of the windows (bottom first) onto `target`, an image surface of the
    // screen at `scale` pixels per point. The target's old contents serve as the "before" image
    // of cross-dissolves that start with this frame, and stay where nothing changed.
    void drawFrame(cairo_surface_t* target, CGFloat scale,
                   const std::vector<std::shared_ptr<UIWindow>>& windows);
    // What the last frame redrew, in window points (empty when nothing had changed).
    CGRect lastRedrawnArea() const { return redrawn_; }
    // The rectangles the last frame redrew, in window points within the screen: the whole
    // screen when it redrew everything, none when nothing had changed.
    const std::vector<CGRect>& lastRedrawnRects() const { return redrawnRects_; }
    bool lastFrameWasFull() const { return redrewAll_; }

private:
    void drawView(cairo_t* cr, UIView& view);
    struct Dissolve {
        std::uint64_t generation = 0;
        cairo_surface_t* before = nullptr; // device pixels of the view's rectangle
        CGRect rect;                       // that rectangle, in points of the window
    };
    void captureDissolves(cairo_surface_t* target, CGFloat scale, UIView& view,
                          std::set<const UIView*>& dissolving);
    void drawDissolve(cairo_t* cr, UIView& view);
    void forgetDissolve(Dissolve& dissolve);

    // Whether this frame must redraw the whole screen.
    bool needsFullFrame(cairo_surface_t* target, CGFloat scale);
    // Whether a sheet's card came, went, moved or has damage among its views since the last frame.
    bool cardChanged(const std::vector<std::shared_ptr<UIWindow>>& windows);

    std::map<const UIView*, Dissolve> dissolves_;
    CGFloat scale_ = 1;
    DamageTracker damage_;
    CGRect redrawn_;
    std::vector<CGRect> redrawnRects_;
    bool redrewAll_ = false;
    bool wasAnimating_ = false;
    bool showsCard_ = false;
    // This frame redraws only places that a sheet's opaque screen covers: the card is not drawn.
    bool cardCovered_ = false;
    // How far each window's card had risen in the last frame; empty when none showed.
    std::vector<double> cardProgress_;
    int lastStyle_ = -1;
    // Wakes the screen when the status bar's time changes next.
    void scheduleStatusBarTick();

    // The status bar as last drawn.
    StatusBarState statusBar_;
    RunLoop::TaskId statusBarTick_ = 0;
};

} // namespace platform::render
