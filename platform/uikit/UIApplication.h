#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Forward.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UIScene.h"
#include "platform/uikit/UITraitCollection.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/WindowList.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The application object: one per process, made by UIApplicationMain (or by a test harness).
class UIApplication : public UIResponder {
    ZB_OBJECT(UIApplication)
public:
    enum class State { active, inactive, background };
    using OpenOptions = std::map<std::string, Value>;

    UIApplication();
    ~UIApplication() override;

    // The application; made on first use when nothing made it before.
    static std::shared_ptr<UIApplication> shared();
    // Installs (or, with null, removes) the process's application; the harness starts each test clean.
    static void setShared(std::shared_ptr<UIApplication> application);

    const std::shared_ptr<UIApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // Windows (held weakly: the delegate or a screen owns them), the key one among them.
    std::shared_ptr<UIWindow> keyWindow() const;
    std::vector<std::shared_ptr<UIWindow>> windows() const;
    void registerWindow(const std::shared_ptr<UIWindow>& window);
    void unregisterWindow(const UIWindow* window);
    void setKeyWindow(const std::shared_ptr<UIWindow>& window);

    // The one window scene of the application.
    std::vector<std::shared_ptr<UIScene>> connectedScenes() const;
    const std::shared_ptr<UIWindowScene>& windowScene() const { return scene_; }
    State applicationState() const { return state_; }

    // Holding off the screen saver goes to the idle-timer service.
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled);

    // Setting the list replaces it whole.
    const std::vector<std::shared_ptr<UIApplicationShortcutItem>>& shortcutItems() const {
        return shortcutItems_;
    }
    void setShortcutItems(std::vector<std::shared_ptr<UIApplicationShortcutItem>> items);

    // Sends an action: to `target` when given, else to the first responder, and then up its
    // chain to the first object that answers. "resignFirstResponder" with no target makes the
    // first responder resign. False when no object took it.
    bool sendAction(const Selector& action, const ObjectPtr& target, const ObjectPtr& sender,
                    const ObjectPtr& forEvent);

    // Links outside the application, through the URL-opening service; the completion (on the
    // main queue) receives whether the link was handed on.
    void open(const URL& url, const OpenOptions& options = {},
              std::function<void(bool success)> completion = {});
    bool canOpenURL(const URL& url) const;
    static const std::string openSettingsURLString;

    // Delivered by the backend (the desktop) or the harness.
    void setAppearance(UIUserInterfaceStyle style);
    void willResignActive();
    void didBecomeActive();
    void didEnterBackground();
    void willEnterForeground();
    void performShortcut(const std::shared_ptr<UIApplicationShortcutItem>& item,
                         std::function<void(bool)> completion = {});
    void terminate();
    // Rotates the interface when the key window allows the orientation.
    void deviceOrientationDidChange();

    // Launch: creates the delegate by its registered class name, the window from the main
    // interface file ("UIMainStoryboardFile" of the Info resource; a plain window without one),
    // runs the delegate's did-finish-launching, shows the window and becomes active. A
    // "--shortcut=<type>" argument then delivers that quick action. Used by UIApplicationMain
    // and the harness; false when no application delegate class has that name.
    bool launch(const std::string& delegateClassName, int argc = 0, char** argv = nullptr);
    // Back to the state before launch: no delegate, windows, quick actions or scene state (a
    // test harness starts each case clean with the same application object; UIApplicationMain
    // releases the delegate and its windows this way when the run is over).
    void reset();

private:
    void setSceneState(State state);
    // The screen on top of the key window: the root or the last screen it presents.
    std::shared_ptr<UIViewController> topScreen() const;

    std::shared_ptr<UIApplicationDelegate> delegate_;
    WindowList windows_;
    std::weak_ptr<UIWindow> keyWindow_;
    std::shared_ptr<UIWindowScene> scene_;
    State state_ = State::inactive;
    bool idleTimerDisabled_ = false;
    std::vector<std::shared_ptr<UIApplicationShortcutItem>> shortcutItems_;
    bool terminated_ = false;
};

// Creates the application (the class named `principalClassName`, UIApplication when empty)
// and the delegate (the class named `delegateClassName`), launches, and runs the run loop
// through the registered application backend until it stops; returns the exit status.
int UIApplicationMain(int argc, char** argv, const std::string& principalClassName,
                      const std::string& delegateClassName);
