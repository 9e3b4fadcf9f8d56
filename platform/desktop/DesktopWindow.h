#pragma once

#include "platform/render/Renderer.h"
#include "platform/uikit/Geometry.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_rect.h>

struct SDL_Surface;
struct SDL_Window;
class UIApplication;

namespace platform::desktop {

// The phone-shaped SDL window: the main screen's size in points times the zoom. Frames are
// drawn at the window's pixel density straight into the window's own pixels (one frame buffer,
// no conversion) when Cairo can write their format, else into a Cairo surface that is converted
// on the way; only the rectangles a frame redrew are handed to the window.
class DesktopWindow {
public:
    // `zoom` 0 picks one that fits the display. Nothing (and the reason in `error`) when SDL
    // cannot open a window.
    static std::unique_ptr<DesktopWindow> open(const std::string& title, CGFloat zoom, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Draws and shows a frame when a view changed, an animation runs or the window needs it;
    // returns whether it drew.
    bool presentIfNeeded(UIApplication& application);
    // The two halves of presentIfNeeded: drawing the frame, and showing what changed in the window.
    bool drawIfNeeded(UIApplication& application);
    void showDrawn();
    // The window lost its contents (exposed, resized): show the last frame again.
    void invalidate() { needsPresent_ = true; }
    // Turns the window when the interface orientation swapped the screen's bounds.
    void followScreen();

    // Window coordinates (SDL's) to points of the screen, and back.
    CGPoint toPoints(CGFloat x, CGFloat y) const { return {x / zoom_, y / zoom_}; }
    CGRect toWindow(const CGRect& points) const;
    CGSize points() const { return points_; }
    std::uint32_t windowID() const;
    SDL_Window* sdlWindow() const { return window_; }
    // Frames drawn so far.
    std::uint64_t frameCount() const { return frames_; }
    // The pixel rectangles the last showDrawn handed to the window (none when nothing changed).
    const std::vector<SDL_Rect>& lastShownRects() const { return shown_; }

private:
    DesktopWindow(SDL_Window* window, CGSize points, CGFloat zoom);
    // Points the drawing surface at the window's pixels (again, after the window changed); false
    // when the window has no surface.
    bool attachSurface();
    bool isAttached(const SDL_Surface* target) const;
    // Shows the parts of the frame that changed since the window last showed them.
    void copyToWindow();
    // Adds the last frame's redrawn rectangles, in pixels, to what the next copy shows.
    void collectDamage();

    SDL_Window* window_;
    CGSize points_;
    CGFloat zoom_;
    CGFloat pixelScale_ = 1;
    cairo_surface_t* surface_ = nullptr;
    // The window surface that surface_ draws into (or is converted to), and its pixels then.
    SDL_Surface* windowSurface_ = nullptr;
    struct Attached {
        void* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
        std::uint32_t format = 0;
        bool operator==(const Attached&) const = default;
    } attached_;
    bool direct_ = false;
    render::Renderer renderer_;
    bool needsDraw_ = true;
    bool needsPresent_ = true;
    // The pixels to copy on the next present; all of them when `copyAll_`.
    std::vector<SDL_Rect> damage_;
    bool copyAll_ = true;
    std::vector<SDL_Rect> shown_;
    std::uint64_t frames_ = 0;
};

} // namespace platform::desktop
