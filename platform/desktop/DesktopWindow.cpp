/*
 * Keeps one SDL window in step with the screen and puts rendered frames into it. A pass runs
 * drawIfNeeded(), which follows the screen's size, binds the Cairo surface to the window's current
 * pixels, renders and gathers the changed rectangles, and then showDrawn(), which passes those on
 * to the window. Three measures meet here: points of the screen, window coordinates (points times
 * the zoom) and surface pixels (points times the pixel scale). The flags and the damage list carry
 * work still owed from one pass to the next.
 */
#include "platform/desktop/DesktopWindow.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::desktop {

namespace {

// The display's own scale (its density over the desktop's 96 dots per inch, in quarter steps),
// made smaller when the window would not fit the usable area of the display.
CGFloat defaultZoom(CGSize points) {
    float dpi = 0;
    CGFloat density = 1;
    // A display of 144 dots per inch gives round(1.5 * 4) / 4 = 1.5; the result stays between 1
    // and 4.
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 && dpi > 0)
        density = std::clamp(std::round(dpi / 96.0 * 4) / 4, 1.0, 4.0);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0)
        return density;
    // The fit is rounded down to a quarter so that the window does not outgrow the area: 1000
    // usable rows for 800 points give 952 / 800 = 1.19, hence 1.0. It never goes above the
    // density, but may shrink to 0.25.
    CGFloat fit = std::min((usable.w - 16) / points.width, (usable.h - 48) / points.height);
    return std::clamp(std::floor(fit * 4) / 4, 0.25, density);
}

// Cairo's format with the same pixels as the window's, when there is one.
std::optional<cairo_format_t> cairoFormat(std::uint32_t sdlFormat) {
    switch (sdlFormat) {
    // SDL's RGB888 is a 32-bit pixel with an unused top byte, which is the layout Cairo calls
    // RGB24.
    case SDL_PIXELFORMAT_RGB888:
        return CAIRO_FORMAT_RGB24;
    case SDL_PIXELFORMAT_ARGB8888:
        return CAIRO_FORMAT_ARGB32;
    default:
        return std::nullopt;
    }
}

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, CGFloat zoom,
                                                   std::string& error) {
    const CGSize points = UIScreen::main()->bounds().size;
    if (zoom <= 0)
        zoom = defaultZoom(points);
    // With high density allowed, the surface may have more pixels than the window has coordinates,
    // so the pixel scale is measured later from the surface and not taken from the zoom.
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(std::lround(points.width * zoom)),
                         static_cast<int>(std::lround(points.height * zoom)), SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    // The constructor is private, which rules out make_unique; from here on the object owns the
    // SDL window.
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, points, zoom));
}

DesktopWindow::DesktopWindow(SDL_Window* window, CGSize points, CGFloat zoom)
    : window_(window)
    , points_(points)
    , zoom_(zoom) {}

DesktopWindow::~DesktopWindow() {
    // The Cairo surface goes first because it may point into pixels that belong to the window.
    if (surface_)
        cairo_surface_destroy(surface_);
    SDL_DestroyWindow(window_);
}

std::uint32_t DesktopWindow::windowID() const {
    return SDL_GetWindowID(window_);
}

CGRect DesktopWindow::toWindow(const CGRect& r) const {
    return {r.minX() * zoom_, r.minY() * zoom_, r.width() * zoom_, r.height() * zoom_};
}

bool DesktopWindow::isAttached(const SDL_Surface* target) const {
    // A new surface can come at the address of the old one: its pixels, size and format tell.
    return target == windowSurface_ &&
           attached_ == Attached{target->pixels, target->w, target->h, target->pitch, target->format->format};
}

bool DesktopWindow::attachSurface() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) {
        platform::consoleLine(std::string("Window: no surface to draw on: ") + SDL_GetError());
        return false;
    }
    if (surface_ && isAttached(target))
        return true;
    if (surface_)
        cairo_surface_destroy(surface_);
    windowSurface_ = target;
    attached_ = {target->pixels, target->w, target->h, target->pitch, target->format->format};
    // A surface 780 pixels wide for 390 points gives a scale of 2; the width alone decides.
    pixelScale_ = target->w / points_.width;
    // Frames are drawn straight into the window's pixels when Cairo can write its format;
    // otherwise into a surface of our own that each copy converts.
    direct_ = false;
    // Cairo writes without locking the SDL surface, so one that must be locked cannot be shared,
    // and the row length has to be a multiple of the four bytes that Cairo aligns rows to.
    if (auto format = cairoFormat(target->format->format);
        format && !SDL_MUSTLOCK(target) && target->pitch % 4 == 0) {
        surface_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels), *format,
                                                       target->w, target->h, target->pitch);
        direct_ = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
        // Cairo returns an object even on failure, so it is released before the fallback below
        // takes its place.
        if (!direct_)
            cairo_surface_destroy(surface_);
    }
    if (!direct_)
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, target->w, target->h);
    // The new surface holds no earlier frame, so one has to be drawn and copied whole. The old
    // rectangles were measured in the pixels of the former surface and no longer apply.
    needsDraw_ = true;
    copyAll_ = true;
    damage_.clear();
    return true;
}

void DesktopWindow::followScreen() {
    const CGSize screen = UIScreen::main()->bounds().size;
    if (screen == points_)
        return;
    points_ = screen;
    // Turned to landscape and back, the window keeps its middle where it was and stays on the
    // display, as a phone turns about its centre.
    int x = 0, y = 0, oldWidth = 0, oldHeight = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &oldWidth, &oldHeight);
    const int width = static_cast<int>(std::lround(points_.width * zoom_));
    const int height = static_cast<int>(std::lround(points_.height * zoom_));
    SDL_SetWindowSize(window_, width, height);
    // Half the change in size goes to each side: a 400 by 800 window at (100, 50) turned to 800 by
    // 400 moves to (-100, 250), and the clamp then brings the left edge back to the display's
    // edge.
    int left = x + (oldWidth - width) / 2, top = y + (oldHeight - height) / 2;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) == 0) {
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // does not allow; a window larger than the display is then aligned with its left or top
        // edge.
        left = std::clamp(left, usable.x, std::max(usable.x, usable.x + usable.w - width));
        top = std::clamp(top, usable.y, std::max(usable.y, usable.y + usable.h - height));
    }
    SDL_SetWindowPosition(window_, left, top);
    needsDraw_ = true;
}

bool DesktopWindow::presentIfNeeded(UIApplication& application) {
    const bool drew = drawIfNeeded(application);
    // This runs even when nothing was drawn, so a window that lost its contents gets the last
    // frame again without a new rendering.
    showDrawn();
    return drew;
}

bool DesktopWindow::drawIfNeeded(UIApplication& application) {
    followScreen();
    // The window's surface goes away when the window changes size: look it up before drawing.
    if (!attachSurface())
        return false;
    const bool draw = needsDraw_ || UIView::screenNeedsRedraw() || UIView::isAnimating();
    if (draw) {
        renderer_.drawFrame(surface_, pixelScale_, application.windows());
        UIView::markScreenDrawn();
        // The rectangles come from the renderer's latest frame, so they must be collected before
        // another frame is drawn; they add up until a copy succeeds.
        collectDamage();
        needsDraw_ = false;
        ++frames_;
        // The input method puts its candidate list next to the field being typed in.
        if (auto field = std::dynamic_pointer_cast<UITextField>(UIResponder::currentFirstResponder())) {
            // SDL expects this rectangle in window coordinates, so the zoom applies here and not
            // the pixel scale.
            CGRect r = toWindow(field->convertRect(field->bounds(), nullptr));
            SDL_Rect rect{int(r.minX()), int(r.minY()), int(r.width()), int(r.height())};
            SDL_SetTextInputRect(&rect);
        }
    }
    return draw;
}

void DesktopWindow::showDrawn() {
    // Cleared first, so that lastShownRects() is empty after a pass that copies nothing.
    shown_.clear();
    if (needsPresent_)
        copyAll_ = true;
    if (copyAll_ || !damage_.empty())
        copyToWindow();
}

void DesktopWindow::collectDamage() {
    if (renderer_.lastFrameWasFull()) {
        copyAll_ = true;
        return;
    }
    const int width = cairo_image_surface_get_width(surface_),
              height = cairo_image_surface_get_height(surface_);
    for (const auto& rect : renderer_.lastRedrawnRects()) {
        // Edges are rounded outwards so that partly covered pixels are included: at a scale of
        // 1.5, the span from 3 to 5 points is 4.5 to 7.5 pixels and becomes 4 to 8. Clamping may
        // leave a rectangle empty, and such a one is dropped.
        const int x0 = std::clamp(static_cast<int>(std::floor(rect.minX() * pixelScale_)), 0, width);
        const int y0 = std::clamp(static_cast<int>(std::floor(rect.minY() * pixelScale_)), 0, height);
        const int x1 = std::clamp(static_cast<int>(std::ceil(rect.maxX() * pixelScale_)), 0, width);
        const int y1 = std::clamp(static_cast<int>(std::ceil(rect.maxY() * pixelScale_)), 0, height);
        if (x1 > x0 && y1 > y0)
            damage_.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

void DesktopWindow::copyToWindow() {
    // Looked up again because drawing and showing can be called apart, and a resize in between
    // replaces the surface.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || !isAttached(target)) {
        // The window changed size since the frame was drawn: the next draw starts over.
        needsDraw_ = true;
        return;
    }
    // One rectangle for the whole surface replaces the collected ones, so the conversion below and
    // lastShownRects() need no special case.
    if (copyAll_)
        damage_.assign(1, SDL_Rect{0, 0, target->w, target->h});
    // In direct mode the frame is already in the window's pixels and only the update remains.
    // Otherwise each rectangle is converted, with offsets of 4 bytes per pixel in the source and
    // the window format's own size in the target.
    if (!direct_) {
        const unsigned char* source = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        const int bytesPerPixel = target->format->BytesPerPixel;
        SDL_LockSurface(target);
        for (const auto& r : damage_)
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, source + r.y * stride + r.x * 4, stride,
                              target->format->format,
                              static_cast<unsigned char*>(target->pixels) + r.y * target->pitch +
                                  r.x * bytesPerPixel,
                              target->pitch);
        SDL_UnlockSurface(target);
    }
    if (copyAll_)
        SDL_UpdateWindowSurface(window_);
    else
        SDL_UpdateWindowSurfaceRects(window_, damage_.data(), static_cast<int>(damage_.size()));
    // The swap hands the copied rectangles to lastShownRects(), and the requests are cleared only
    // now, after the copy; the early return above leaves them standing.
    shown_.swap(damage_);
    damage_.clear();
    copyAll_ = false;
    needsPresent_ = false;
}

} // namespace platform::desktop
