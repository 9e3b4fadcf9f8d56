/*
 * Gives an application delegate a default for each callback, so a subclass overrides just those it
 * cares about. By default the life-cycle hooks do nothing, launch reports success, and a quick
 * action is answered as not handled. The delegate also shares ownership of its window.
 */
#pragma once

#include "platform/foundation/Value.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIResponder.h"

#include <functional>
#include <memory>

// The application's delegate: UIApplicationMain creates it by its registered class name and
// keeps it for the whole run. `window` is set from the main interface file before launch.
class UIApplicationDelegate : public UIResponder {
    ZB_OBJECT(UIApplicationDelegate)
public:
    using LaunchOptions = Dictionary;

    UIApplicationDelegate() = default;

    virtual bool didFinishLaunchingWithOptions(UIApplication& application, const LaunchOptions& options) {
        return true;
    }
    virtual UIInterfaceOrientationMask
    supportedInterfaceOrientationsFor(UIApplication& application, const std::shared_ptr<UIWindow>& window);
    virtual void applicationDidBecomeActive(UIApplication& application) {}
    virtual void applicationWillResignActive(UIApplication& application) {}
    virtual void applicationDidEnterBackground(UIApplication& application) {}
    virtual void applicationWillEnterForeground(UIApplication& application) {}
    // An override takes over the duty to call completionHandler. This default calls it at once
    // without testing it, so the handler must not be empty.
    virtual void performActionFor(UIApplication& application,
                                  const std::shared_ptr<UIApplicationShortcutItem>& shortcutItem,
                                  std::function<void(bool succeeded)> completionHandler) {
        completionHandler(false);
    }
    virtual void applicationWillTerminate(UIApplication& application) {}

    const std::shared_ptr<UIWindow>& window() const { return window_; }
    // window_ is private, so an override has to call this version or window() keeps returning the
    // old pointer.
    virtual void setWindow(std::shared_ptr<UIWindow> window) { window_ = std::move(window); }

private:
    std::shared_ptr<UIWindow> window_;
};
