#pragma once

#include "platform/uikit/UIViewController.h"

#include <cairo.h>

#include <tuple>

class UIWindow;

namespace platform::render {

// The screen whose preferredStatusBarStyle and prefersStatusBarHidden count: the window's
// root, then what it shows over the full screen, then the child it names for the status bar.
std::shared_ptr<UIViewController> statusBarController(const UIWindow& window);
// The style in force, with the default resolved for the appearance: light or dark content.
UIStatusBarStyle effectiveStatusBarStyle(const UIWindow& window);

// What the status bar shows now: its style, whether it is shown at all, and its height.
std::tuple<UIStatusBarStyle, bool, CGFloat> statusBarState(const UIWindow& window);

// The status bar (time and battery) along the top safe area of the screen, in the colour
// of the style; nothing where the device shows none (phones in landscape) or the screen hides it.
void drawStatusBar(cairo_t* cr, const UIWindow& window);

} // namespace platform::render
