/*
 * Decides how the status bar looks and draws its time and battery. statusBarState gathers
 * visibility, height, style and time from the window, the screen and the controller that
 * statusBarController picks; drawStatusBar then paints from that state, reading only the width
 * from the screen. The time functions share one replaceable wall clock, so the text and the wait
 * until its next change agree.
 */
#include "platform/render/StatusBar.h"

#include "platform/render/CairoSupport.h"
#include "platform/render/SheetCard.h"
#include "platform/render/TextLayoutCache.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

#include <pango/pangocairo.h>

#include <cstdio>
#include <ctime>

namespace platform::render {

// Walks down from the root until neither step applies. A full-screen presentation is tried before
// the status bar child, so it outranks one; other presentation styles leave the current controller
// in charge. A presentation being dismissed no longer counts. The result is null when the window
// has no root.
std::shared_ptr<UIViewController> statusBarController(const UIWindow& window) {
    auto controller = window.rootViewController();
    while (controller) {
        auto presented = controller->presentedViewController();
        if (presented && !presented->isBeingDismissed()) {
            auto style = presented->effectivePresentationStyle();
            if (style == UIModalPresentationStyle::fullScreen ||
                style == UIModalPresentationStyle::overFullScreen) {
                controller = presented;
                continue;
            }
        }
        if (auto child = controller->childForStatusBarStyle()) {
            controller = child;
            continue;
        }
        break;
    }
    return controller;
}

UIStatusBarStyle effectiveStatusBarStyle(const UIWindow& window) {
    // Over the black around a sheet's card the bar is light.
    if (auto card = sheetCard(window); card && card->progress > 0.5)
        return UIStatusBarStyle::lightContent;
    auto controller = statusBarController(window);
    auto style = controller ? controller->preferredStatusBarStyle() : UIStatusBarStyle::defaultStyle;
    // Explicit styles pass through; the default, also used without a controller, becomes the
    // content that contrasts with the system appearance.
    if (style == UIStatusBarStyle::defaultStyle)
        style = UITraitCollection::systemStyle() == UIUserInterfaceStyle::dark
                    ? UIStatusBarStyle::lightContent
                    : UIStatusBarStyle::darkContent;
    return style;
}

StatusBarState statusBarState(const UIWindow& window) {
    auto screen = UIScreen::main();
    const CGFloat height = screen->safeAreaInsets().top;
    auto controller = statusBarController(window);
    const bool shown =
        height > 0 &&
        !(screen->isLandscape() && DeviceProfile::current().idiom == UIUserInterfaceIdiom::phone) &&
        !(controller && controller->prefersStatusBarHidden());
    // A hidden bar carries an empty time, so two of its states do not differ merely because a
    // minute passed.
    return {effectiveStatusBarStyle(window), shown, height, shown ? statusBarTime() : std::string()};
}

namespace {

// The function-local static is built on first use, so the clock can be installed even during
// static initialisation.
WallClock& wallClock() {
    static WallClock clock;
    return clock;
}

std::chrono::system_clock::time_point wallNow() {
    return wallClock() ? wallClock()() : std::chrono::system_clock::now();
}

} // namespace

void setStatusBarWallClock(WallClock clock) {
    wallClock() = std::move(clock);
}

std::string statusBarTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(wallNow());
    std::tm local{};
    localtime_r(&now, &local);
    // Hours 0 and 12 both become 12, and 13 becomes 1.
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[8];
    std::snprintf(text, sizeof text, "%d:%02d", hour, local.tm_min);
    return text;
}

double secondsUntilStatusBarTimeChanges() {
    using namespace std::chrono;
    const auto now = wallNow().time_since_epoch();
    // Time zones are whole minutes away from UTC, so local minutes turn with UTC ones.
    const auto intoMinute = now - floor<minutes>(now);
    return duration<double>(minutes(1) - intoMinute).count();
}

void drawStatusBar(cairo_t* cr, const StatusBarState& state) {
    const auto& [style, shown, height, time] = state;
    if (!shown)
        return;
    auto screen = UIScreen::main();
    const bool light = style == UIStatusBarStyle::lightContent;
    const double shade = light ? 1 : 0;
    const CGFloat width = screen->bounds().size.width;
    // A notch leaves the time and the battery in the two ears; a plain bar puts them at its ends.
    const bool notch = height > 30;
    // The cap stops very tall insets from pushing the content down: a height of 59 centres it at
    // 54 / 2 + 2 = 29, a plain 20 at 10.
    const CGFloat barHeight = notch ? std::min<CGFloat>(height, 54) : height;
    const CGFloat middle = barHeight / 2 + (notch ? 2 : 0);

    cairo_save(cr);
    cairo_set_source_rgb(cr, shade, shade, shade);
    // Shaped once a minute, not in every frame.
    const TextLayout& layout = TextLayoutCache::shared().layout(
        NSAttributedString(time, {{NSAttributedString::Key::font,
                                   UIFont::systemFont(notch ? 17 : 12, UIFont::Weight::semibold)}}),
        {});
    CGSize size = layout.size();
    // With a notch the text is centred at 14% of the width plus 8, which is 62.6 on a width of
    // 390.
    CGFloat timeX = notch ? width * 0.14 - size.width / 2 + 8 : 6;
    cairo_move_to(cr, timeX, middle - size.height / 2);
    pango_cairo_show_layout(cr, layout.layout());

    const CGFloat batteryWidth = notch ? 25 : 22, batteryHeight = notch ? 12 : 10;
    const CGFloat batteryX = width - (notch ? width * 0.1 : 8) - batteryWidth;
    const CGFloat batteryY = middle - batteryHeight / 2;
    cairo_set_line_width(cr, 1);
    // A stroke straddles its path, so the half-unit inset keeps the one-unit outline inside the
    // battery's box.
    roundedRectPath(cr, CGRect(batteryX + 0.5, batteryY + 0.5, batteryWidth - 1, batteryHeight - 1), 3);
    cairo_set_source_rgba(cr, shade, shade, shade, 0.4);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, shade, shade, shade);
    // The outline covers the first unit and the fill starts at 2, which leaves a one-unit gap all
    // round.
    roundedRectPath(cr, CGRect(batteryX + 2, batteryY + 2, batteryWidth - 4, batteryHeight - 4), 1.5);
    cairo_fill(cr);
    cairo_rectangle(cr, batteryX + batteryWidth + 1, middle - 2, 1.5, 4);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace platform::render
