/*
 * Gives the application a window, a root view controller and a visible background at launch. Each
 * piece is created only where it is absent, so whatever was set up before is kept.
 */
#include "platform/desktop/PlaceholderAppDelegate.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

ZB_REGISTER_CLASS(PlaceholderAppDelegate, UIApplicationDelegate) {}

bool PlaceholderAppDelegate::didFinishLaunchingWithOptions(UIApplication& application,
                                                           const LaunchOptions& options) {
    auto shown = window();
    if (!shown) {
        shown = std::make_shared<UIWindow>();
        setWindow(shown);
    }
    if (!shown->rootViewController())
        shown->setRootViewController(std::make_shared<UIViewController>());
    // A bare first scene would leave the window black; give it the platform's background.
    auto view = shown->rootViewController()->view();
    // The view may be null, and a colour that it already has is not replaced.
    if (view && !view->backgroundColor())
        view->setBackgroundColor(UIColor::systemBackground());
    return true;
}
