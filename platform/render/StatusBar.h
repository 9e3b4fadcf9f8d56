#pragma once

#include "platform/uikit/UIViewController.h"

#include <cairo.h>

#include <chrono>
#include <functional>
#include <string>

class UIWindow;

namespace platform::render {

// The screen whose preferredStatusBarStyle and prefersStatusBarHidden count: the window's
// root, then what it shows over the full screen, then the child it names for the status bar.
std::shared_ptr<UIViewController> statusBarController(const UIWindow& window);
// The style in force, with the default resolved for the appearance: light or dark content.
UIStatusBarStyle effectiveStatusBarStyle(const UIWindow& window);

// What the status bar shows now.
struct StatusBarState {
    UIStatusBarStyle style = UIStatusBarStyle::defaultStyle;
    bool shown = false;
    CGFloat height = 0;
    std::string time; // the local time, "9:41"
    bool operator==(const StatusBarState&) const = default;
};
StatusBarState statusBarState(const UIWindow& window);

// The wall clock whose local time the status bar shows; tests install their own (none: the
// system's). The time zone is the process's (TZ).
using WallClock = std::function<std::chrono::system_clock::time_point()>;
void setStatusBarWallClock(WallClock clock);
// The local time of the wall clock as the bar shows it: the hour of a 12-hour clock without a
// leading zero, and the minutes.
std::string statusBarTime();
// Seconds of the wall clock until the time the bar shows changes (the next minute).
double secondsUntilStatusBarTimeChanges();

// The status bar (time and battery) along the top safe area of the screen, in the colour
// of the style; nothing where the device shows none (phones in landscape) or the screen hides it.
void drawStatusBar(cairo_t* cr, const StatusBarState& state);

} // namespace platform::render
