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
    if (!shown->rootViewController()) {
        auto root = std::make_shared<UIViewController>();
        root->view()->setBackgroundColor(UIColor::white());
        shown->setRootViewController(root);
    }
    return true;
}
