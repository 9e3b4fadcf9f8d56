/*
 * Connects a screen to its bar buttons, the keyboard manager and the theme notification. Callers
 * reach it by selector through the registered methods, which pass on to virtual methods that
 * screens override. Loading sets the keyboard delegate; appearing registers the observers and
 * disappearing removes the keyboard ones. A trait change stores the device's appearance and posts
 * the notification, which comes back through handleAppTheme to set the status-bar style.
 */
#include "ui/ParentViewController.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITextField.h"
#include "ui/Colors.h"
#include "ui/DeviceGlobals.h"
#include "ui/Globals.h"
#include "ui/QXKeyboardManager.h"

#include <any>

namespace {
// The keyboard's height from a keyboard notification's end frame; 0 without one.
CGFloat keyboardHeightOf(const std::shared_ptr<Notification>& notification) {
    if (!notification)
        return 0;
    auto it = notification->userInfo().find(UIKeyboardFrameEndUserInfoKey);
    if (it == notification->userInfo().end())
        return 0;
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // such an entry counts as height 0.
    const CGRect* frame = std::any_cast<CGRect>(&it->second);
    return frame ? frame->size.height : 0;
}
} // namespace

// These strings have to match the selectors used where bar items and observers are set up in this
// class; renaming one side alone breaks the call.
ZB_REGISTER_CLASS(ParentViewController, UIViewController) {
    c.method("leftBarButtonClickedWithSender:", &ParentViewController::leftBarButtonClicked);
    c.method("rightBarButtonClickedWithSender:", &ParentViewController::rightBarButtonClicked);
    c.method("handleAppThemeWithNotification:", &ParentViewController::handleAppTheme);
    // The delegate methods answer by selector too; the relay asks for the optional change-frame one.
    c.method("keyboardWillShowWithNotification:keyboardHeight:", [](NSObject& self, const ObjectPtr& n) {
        // An object that is not a notification becomes null here, and the height is then 0.
        auto notification = std::dynamic_pointer_cast<Notification>(n);
        static_cast<ParentViewController&>(self).keyboardWillShow(notification,
                                                                  keyboardHeightOf(notification));
    });
    c.method("keyboardWillHideWithNotification:", [](NSObject& self, const ObjectPtr& n) {
        static_cast<ParentViewController&>(self).keyboardWillHide(std::dynamic_pointer_cast<Notification>(n));
    });
    c.method("keyboardWillChangeFrameWithNotification:keyboardHeight:",
             [](NSObject& self, const ObjectPtr& n) {
                 auto notification = std::dynamic_pointer_cast<Notification>(n);
                 static_cast<ParentViewController&>(self).keyboardWillChangeFrame(
                     notification, keyboardHeightOf(notification));
             });
}

namespace {
// Shared by the observer in viewWillAppear and by postAppTheme, so the two cannot drift apart.
const NotificationName appThemeNotification = "handleAppTheme";

// Falls back to the system font at the same size when the named font is not available.
std::shared_ptr<UIFont> fontOrSystem(const std::string& name, CGFloat size) {
    if (auto font = UIFont::named(name, size))
        return font;
    return UIFont::systemFont(size);
}
} // namespace

ParentViewController::ParentViewController() = default;

ParentViewController::ParentViewController(std::optional<std::string> nibName, const Bundle* bundle)
    : UIViewController(std::move(nibName), bundle) {}

// The theme observer is removed here and not in viewWillDisappear, so a screen covered by another
// still hears theme changes.
ParentViewController::~ParentViewController() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

// The registered selector stays fixed while the virtual action varies, so a screen overrides the
// action and needs no registration of its own.
void ParentViewController::leftBarButtonClicked(const ObjectPtr& sender) {
    leftBarButtonAction(sender);
}

void ParentViewController::rightBarButtonClicked(const ObjectPtr& sender) {
    rightBarButtonAction(sender);
}

void ParentViewController::setNavigationBar(const std::string& title, bool largeTitle) {
    // Each step looks the bar up again: a step may change which navigation controller holds this screen.
    auto bar = [this]() -> std::shared_ptr<UINavigationBar> {
        auto navigation = navigationController();
        return navigation ? navigation->navigationBar() : nullptr;
    };
    if (auto b = bar())
        b->setPrefersLargeTitles(largeTitle);
    if (auto b = bar())
        b->setHidden(false);
    if (auto b = bar())
        b->setBackgroundColor(UIColor::clear());
    if (auto b = bar())
        b->setBarTintColor(themeColor());
    if (auto b = bar())
        b->setTintColor(UIColor::white());
    // Applies even without a navigation controller, unlike the bar steps around it.
    setTitle(title);
    if (auto b = bar())
        b->setTitleTextAttributes(NSAttributedString::Attributes{
            {NSAttributedString::Key::font, fontOrSystem("SFProRounded-Semibold", 17)},
            {NSAttributedString::Key::foregroundColor, UIColor::white()}});
    if (auto b = bar())
        b->setLargeTitleTextAttributes(NSAttributedString::Attributes{
            {NSAttributedString::Key::font, fontOrSystem("SFProRounded-Bold", 40)},
            {NSAttributedString::Key::foregroundColor, UIColor::white()}});
    // A weak reference lets the screen be destroyed before the queued block runs; the block then
    // does nothing.
    std::weak_ptr<ParentViewController> weak = sharedAs<ParentViewController>();
    // Deferred so that the bar is sized after the current main-queue work, with the title and
    // attributes above already set.
    DispatchQueue::main().async([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto navigation = self->navigationController())
            navigation->navigationBar()->sizeToFit();
    });
}

void ParentViewController::setLeftBarButton(const std::string& title) {
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(
        title, UIBarButtonItem::Style::done, shared_from_this(), "leftBarButtonClickedWithSender:"));
}

// UIKit shows this item on the screen pushed on top of this one, so the empty title shortens that
// screen's back button to its arrow. It needs no target, since going back is built in.
void ParentViewController::hideBackButtonTitle() {
    navigationItem()->setBackBarButtonItem(
        std::make_shared<UIBarButtonItem>(std::string(), UIBarButtonItem::Style::plain, nullptr, Selector()));
}

// The tab bar shows for the root of a navigation stack. A pushed screen hides it, and so does a
// screen without a navigation controller.
void ParentViewController::updateTabBarVisibility() {
    auto navigation = navigationController();
    if (navigation && !navigation->viewControllers().empty() &&
        navigation->viewControllers().front().get() == this) {
        if (auto tabs = tabBarController())
            tabs->tabBar()->setHidden(false);
        return;
    }
    if (auto tabs = tabBarController())
        tabs->tabBar()->setHidden(true);
    // Lets the content reach under opaque bars, so it can fill the area the hidden tab bar leaves.
    setExtendedLayoutIncludesOpaqueBars(true);
}

void ParentViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Done on loading and not in the constructor, because sharedAs needs a shared pointer that
    // already owns this object.
    QXKeyboardManager::shared()->setDelegate(
        std::static_pointer_cast<QXKeyboardManagerDelegate>(sharedAs<ParentViewController>()));
}

void ParentViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    hideBackButtonTitle();
    updateTabBarVisibility();
    // Paired with removeKeyboardObservers in viewWillDisappear; an override that skips the base
    // call would break the pair.
    QXKeyboardManager::shared()->registerKeyboardObservers();
    NotificationCenter::defaultCenter().addObserver(shared_from_this(),
                                                    "handleAppThemeWithNotification:", appThemeNotification);
    // An appearance starts from dark content, whatever an earlier notification had set.
    statusbarStyle = UIStatusBarStyle::darkContent;
    UITextField::appearance().keyboardAppearance = UIKeyboardAppearance::light;
}

void ParentViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    QXKeyboardManager::shared()->removeKeyboardObservers();
    // With no target, UIKit offers the action to the first responder, so the keyboard closes
    // without this screen knowing which field is being edited.
    application()->sendAction("resignFirstResponder", nullptr, nullptr, nullptr);
}

void ParentViewController::traitCollectionDidChange(const std::shared_ptr<UITraitCollection>& previous) {
    UIViewController::traitCollectionDidChange(previous);
    // Once this key is true, device changes are neither stored nor announced.
    if (userDefaults().boolForKey("DidChangedAppereanceFromApp"))
        return;
    bool isDark = traitCollection()->userInterfaceStyle() == UIUserInterfaceStyle::dark;
    // Stored before the post, so an observer that reads the setting finds the new value.
    userDefaults().set(isDark, "isDarkModeOnDevice");
    userDefaults().synchronize();
    postAppTheme(isDark);
}

void ParentViewController::handleAppTheme(const std::shared_ptr<Notification>& notification) {
    if (!notification || notification->userInfo().empty())
        return;
    auto it = notification->userInfo().find("is_dark_mode");
    // A missing key or a value that is not a bool leaves this null and is treated as not dark.
    const bool* dark = it == notification->userInfo().end() ? nullptr : std::any_cast<bool>(&it->second);
    statusbarStyle = dark && *dark ? UIStatusBarStyle::lightContent : UIStatusBarStyle::darkContent;
}

// The value has to go in as a bool, since handleAppTheme casts to exactly that type; an int 1
// would be read as not dark.
void postAppTheme(bool isDark) {
    NotificationCenter::defaultCenter().post(appThemeNotification, nullptr, {{"is_dark_mode", isDark}});
}
