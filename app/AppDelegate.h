#pragma once

#include "data/CategoryDataModel.h"
#include "platform/foundation/Value.h"
#include "platform/services/UNUserNotificationCenter.h"
#include "platform/uikit/UIApplicationDelegate.h"

#include <functional>
#include <memory>
#include <vector>

class UIViewController;

// The application's delegate: the state that lives for the whole run (the category catalogue,
// the allowed orientations, the banner gate), the launch sequence, the first screen and its
// cross-dissolve, the quick action and the clean-up at termination.
class AppDelegate : public UIApplicationDelegate {
    ZB_OBJECT(AppDelegate)
public:
    AppDelegate() = default;

    bool didFinishLaunchingWithOptions(UIApplication& application, const LaunchOptions& options) override;
    UIInterfaceOrientationMask
    supportedInterfaceOrientationsFor(UIApplication& application,
                                      const std::shared_ptr<UIWindow>& window) override;
    void applicationWillResignActive(UIApplication& application) override;
    void performActionFor(UIApplication& application,
                          const std::shared_ptr<UIApplicationShortcutItem>& shortcutItem,
                          std::function<void(bool succeeded)> completionHandler) override;
    void applicationWillTerminate(UIApplication& application) override;

    // How to play until it has been confirmed, the home screen after; swapped in with a cross-dissolve.
    void setupRootViewController();
    void changeRootViewController(const std::shared_ptr<UIViewController>& controller,
                                  std::function<void()> completion = {});
    void setupBarButtonAppearance();
    static void removeStaleNotifications(const std::vector<UNNotificationRequest>& requests,
                                         const std::shared_ptr<UNUserNotificationCenter>& center);
    void setupShortcutItems();
    void handleShortcutItem(const std::shared_ptr<UIApplicationShortcutItem>& shortcutItem);

    UIInterfaceOrientationMask myOrientation = UIInterfaceOrientationMask::portrait;
    Dictionary dictAllAffirmations;
    std::vector<std::shared_ptr<CategoryDataModel>> arrAllAffirmations;
    bool showHomePopup = true;
};

// The application's delegate when it is an AppDelegate; none otherwise.
std::shared_ptr<AppDelegate> appDelegate();
