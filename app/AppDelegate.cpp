/*
 * Runs the application's launch and its later callbacks. Launch configures the backend services
 * first, then installs a first screen chosen from the stored setup flag, loads the category
 * catalogue into the delegate's own containers and starts the remote config fetch. After that the
 * delegate reacts to events: resigning active publishes the quick action, choosing it presents a
 * page over the topmost screen, and termination drops empty custom words. Other code reaches the
 * shared catalogue and orientation mask through appDelegate().
 */
#include "app/AppDelegate.h"

#include "data/CategoryCatalogue.h"
#include "data/CustomWordModel.h"
#include "data/FirebaseService.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/BackendServices.h"
#include "platform/uikit/KeyboardAvoidance.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIApplicationShortcutItem.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "screens/HoldUpVC.h"
#include "screens/HomeVC.h"
#include "screens/HowToPlayVC.h"
#include "ui/DeviceGlobals.h"
#include "ui/Globals.h"
#include "ui/ScreenHelpers.h"

// Registration lets the launch code create the delegate from the string "AppDelegate", so renaming
// the class means changing that string too.
ZB_REGISTER_CLASS(AppDelegate, UIApplicationDelegate) {}

namespace {

// Shared by the code that publishes the quick action and the code that matches it, so the two
// can't drift apart.
constexpr const char* deleteAppShortcutType = "delete_app";

} // namespace

std::shared_ptr<AppDelegate> appDelegate() {
    return std::dynamic_pointer_cast<AppDelegate>(application()->delegate());
}

bool AppDelegate::didFinishLaunchingWithOptions(UIApplication& application, const LaunchOptions&) {
    BackendServices::configure();
    application.setIdleTimerDisabled(true);
    setupRootViewController();
    setupBarButtonAppearance();
    loadCategoryCatalogue(dictAllAffirmations, arrAllAffirmations);
    FirebaseService::shared()->setRemoteConfigDefaults();
    FirebaseService::shared()->fetchRemoteConfig();
    // Written only when the key is absent, so a stored false survives later launches.
    if (!userDefaults().object("isSoundEnable"))
        userDefaults().set(Value(true), "isSoundEnable");
    KeyboardAvoidance::shared().setEnabled(true);
    KeyboardAvoidance::shared().setEnableAutoToolbar(false);
    auto center = UNUserNotificationCenter::current();
    // The callback holds its own reference to the center, and the static helper it calls needs no
    // delegate.
    center->getPendingNotificationRequests([center](std::vector<UNNotificationRequest> requests) {
        removeStaleNotifications(requests, center);
    });
    return true;
}

UIInterfaceOrientationMask AppDelegate::supportedInterfaceOrientationsFor(UIApplication&,
                                                                          const std::shared_ptr<UIWindow>&) {
    // Read from the field at each query, so a screen that changes myOrientation affects the next
    // answer.
    return myOrientation;
}

void AppDelegate::applicationWillResignActive(UIApplication&) {
    setupShortcutItems();
}

void AppDelegate::performActionFor(UIApplication&,
                                   const std::shared_ptr<UIApplicationShortcutItem>& shortcutItem,
                                   std::function<void(bool)> completionHandler) {
    handleShortcutItem(shortcutItem);
    if (completionHandler)
        completionHandler(true);
}

void AppDelegate::applicationWillTerminate(UIApplication&) {
    removeEmptyCustomWords();
}

void AppDelegate::setupRootViewController() {
    auto stored = userDefaults().value("isAllSetup");
    // Points into the stored value, which must therefore outlive it. Null means there is no answer
    // yet, which is different from a stored false.
    const bool* confirmed = stored ? stored->asBool() : nullptr;
    std::shared_ptr<UIViewController> screen;
    if (!confirmed) {
        auto howToPlay = instantiateFromNib<HowToPlayVC>();
        howToPlay->isFromOnboarding = true;
        screen = howToPlay;
    } else if (*confirmed) {
        screen = instantiateFromNib<HomeVC>();
    } else {
        return;
    }
    auto navigation = std::make_shared<UINavigationController>(screen);
    navigation->setNavigationBarHidden(false);
    changeRootViewController(navigation);
}

void AppDelegate::changeRootViewController(const std::shared_ptr<UIViewController>& controller,
                                           std::function<void()> completion) {
    auto shown = window();
    if (!shown)
        return;
    // Held weakly so that a pending transition doesn't keep the window alive.
    std::weak_ptr<UIWindow> weakWindow = shown;
    UIView::transition(
        shown, 0.6, UIViewAnimationOptions::transitionCrossDissolve,
        [weakWindow, controller] {
            // The swap itself must not animate inside the cross-dissolve. The earlier setting is
            // put back instead of a plain true, so a caller that had animations off keeps them
            // off.
            const bool enabled = UIView::areAnimationsEnabled();
            UIView::setAnimationsEnabled(false);
            if (auto w = weakWindow.lock())
                w->setRootViewController(controller);
            UIView::setAnimationsEnabled(enabled);
        },
        [completion = std::move(completion)](bool finished) {
            if (finished && completion)
                completion();
        });
}

void AppDelegate::setupBarButtonAppearance() {
    auto appearance = UIBarButtonItem::appearance();
    for (UIControl::State state : {UIControl::normal, UIControl::highlighted})
        if (auto font = UIFont::named("SFProRounded-Semibold", 18))
            appearance->setTitleTextAttributes(
                NSAttributedString::Attributes{{NSAttributedString::Key::font, font}}, state);
}

void AppDelegate::removeStaleNotifications(const std::vector<UNNotificationRequest>& requests,
                                           const std::shared_ptr<UNUserNotificationCenter>& center) {
    std::vector<std::string> identifiers;
    // Selects requests without a category: of three with categories "", "daily" and "", the first
    // and third are removed.
    for (const auto& request : requests)
        if (request.content.categoryIdentifier.empty())
            identifiers.push_back(request.identifier);
    if (identifiers.empty())
        return;
    center->removeDeliveredNotifications(identifiers);
    center->removePendingNotificationRequests(identifiers);
}

void AppDelegate::setupShortcutItems() {
    // Sets a complete one-item list, so repeating this at each resign doesn't pile up entries.
    application()->setShortcutItems({std::make_shared<UIApplicationShortcutItem>(
        deleteAppShortcutType, "DELETING APP?", "Please read before deleting the app....",
        std::make_shared<UIApplicationShortcutIcon>(UIApplicationShortcutIcon::IconType::favorite))});
}

void AppDelegate::handleShortcutItem(const std::shared_ptr<UIApplicationShortcutItem>& shortcutItem) {
    if (!shortcutItem || shortcutItem->type() != deleteAppShortcutType)
        return;
    auto page = instantiateFromNib<HoldUpVC>();
    auto key = application()->keyWindow();
    // Starts from the key window's root to find the screen on top, since one that already presents
    // another can't present the page itself.
    auto top = topViewController(key ? key->rootViewController() : nullptr);
    if (top)
        top->present(page, true);
}
