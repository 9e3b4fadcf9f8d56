#include "platform/desktop/PlaceholderAppDelegate.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

ZB_REGISTER_CLASS(PlaceholderAppDelegate, UIApplicationDelegate) {}

bool PlaceholderAppDelegate::didFinishLaunchingWithOptions(UIApplication& application,
                                                           const LaunchOptions& options) {
    if (window())
        return true;
    auto window = std::make_shared<UIWindow>();
    auto root = std::make_shared<UIViewController>();
    root->view()->setBackgroundColor(UIColor::white());
    window->setRootViewController(root);
    setWindow(window);
    window->makeKeyAndVisible();
    return true;
}
