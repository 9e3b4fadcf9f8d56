/*
 * Keeps the application's state and passes events on to its delegate, windows and services.
 * launch() creates the delegate and window and brings the application to active; after that the
 * backend's calls move it between active, inactive and background. Each of these moves goes
 * through setSceneState(), which keeps the scene in step, and only then reaches the delegate. Taps
 * and links take separate paths, through the responder chain and the URL opener. reset() returns
 * the same object to its state before launch.
 */
#include "platform/uikit/UIApplication.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/IdleTimer.h"
#include "platform/services/URLOpener.h"
#include "platform/uikit/ShortcutItemPublisher.h"
#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIApplicationShortcutItem.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UIStoryboard.h"

#include <cstring>

ZB_REGISTER_CLASS(UIApplication, UIResponder) {}

const std::string UIApplication::openSettingsURLString = "app-settings:";

namespace {
std::shared_ptr<UIApplication>& sharedSlot() {
    // NOTE: never destroyed: at exit the application's screens would otherwise be torn down
    // after statics they use (the notification centre, the run loop) are already gone.
    // UIApplicationMain releases them while the process still runs.
    static auto* app = new std::shared_ptr<UIApplication>();
    return *app;
}
} // namespace

UIApplication::UIApplication()
    : scene_(std::make_shared<UIWindowScene>()) {}

UIApplication::~UIApplication() = default;

// After setShared() with null, the next call makes a fresh plain UIApplication, so a custom one
// must be installed before anything asks for it.
std::shared_ptr<UIApplication> UIApplication::shared() {
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_shared<UIApplication>();
    return slot;
}

void UIApplication::setShared(std::shared_ptr<UIApplication> application) {
    sharedSlot() = std::move(application);
}

// Windows and scenes.

std::shared_ptr<UIWindow> UIApplication::keyWindow() const {
    // Gives null once the key window has been destroyed, as only a weak reference is kept.
    return keyWindow_.lock();
}

std::vector<std::shared_ptr<UIWindow>> UIApplication::windows() const {
    return windows_.windows();
}

void UIApplication::registerWindow(const std::shared_ptr<UIWindow>& window) {
    windows_.add(window);
}

void UIApplication::unregisterWindow(const UIWindow* window) {
    windows_.remove(window);
}

void UIApplication::setKeyWindow(const std::shared_ptr<UIWindow>& window) {
    keyWindow_ = window;
}

std::vector<std::shared_ptr<UIScene>> UIApplication::connectedScenes() const {
    return {scene_};
}

// Changes the state and the scene together and calls no delegate; the callers do that afterwards,
// so a delegate that asks for the state sees the new one.
void UIApplication::setSceneState(State state) {
    state_ = state;
    switch (state) {
    case State::active:
        scene_->setActivationState(UIScene::ActivationState::foregroundActive);
        break;
    case State::inactive:
        scene_->setActivationState(UIScene::ActivationState::foregroundInactive);
        break;
    case State::background:
        scene_->setActivationState(UIScene::ActivationState::background);
        break;
    }
}

// Device services.

void UIApplication::setIdleTimerDisabled(bool disabled) {
    idleTimerDisabled_ = disabled;
    IdleTimer::shared()->setDisabled(disabled);
}

void UIApplication::setShortcutItems(std::vector<std::shared_ptr<UIApplicationShortcutItem>> items) {
    shortcutItems_ = std::move(items);
    // There may be no publisher; the list is kept all the same, and launch() looks quick actions
    // up in it.
    if (auto publisher = ShortcutItemPublisher::shared())
        publisher->publish(shortcutItems_);
}

bool UIApplication::sendAction(const Selector& action, const ObjectPtr& target, const ObjectPtr& sender,
                               const ObjectPtr&) {
    // A given target has the only say: if it doesn't answer, the action isn't offered to the
    // responder chain.
    if (target)
        return target->perform(action, sender);
    for (auto responder = UIResponder::currentFirstResponder(); responder;
         responder = responder->nextResponder())
        if (responder->perform(action, sender))
            return true;
    return false;
}

void UIApplication::open(const URL& url, const OpenOptions&, std::function<void(bool)> completion) {
    bool opened = URLOpener::shared()->open(url);
    // The link has been handed on by now, but the completion is queued, so it doesn't run inside
    // the caller's own call to open(). It comes after a failure too, with false.
    if (completion)
        DispatchQueue::main().async([completion = std::move(completion), opened] { completion(opened); });
}

bool UIApplication::canOpenURL(const URL& url) const {
    return URLOpener::shared()->canOpen(url);
}

// Events from the backend.

void UIApplication::setAppearance(UIUserInterfaceStyle style) {
    if (UITraitCollection::systemStyle() == style)
        return;
    // Taken before the system style changes, so that the screens can compare the old traits with
    // the new.
    auto previous = UITraitCollection::current();
    UITraitCollection::setSystemStyle(style);
    for (auto& window : windows())
        if (auto root = window->rootViewController())
            root->propagateTraitChange(previous);
    UIView::markScreenNeedsRedraw();
}

// Acts only when active, so repeated events from the backend reach the delegate once.
void UIApplication::willResignActive() {
    if (state_ != State::active)
        return;
    setSceneState(State::inactive);
    if (delegate_)
        delegate_->applicationWillResignActive(*this);
}

void UIApplication::didBecomeActive() {
    if (state_ == State::active)
        return;
    setSceneState(State::active);
    if (delegate_)
        delegate_->applicationDidBecomeActive(*this);
}

void UIApplication::didEnterBackground() {
    // Leaving the foreground passes through inactive: from active, the delegate hears of resigning
    // first and of the background second.
    willResignActive();
    if (state_ == State::background)
        return;
    setSceneState(State::background);
    if (delegate_)
        delegate_->applicationDidEnterBackground(*this);
}

void UIApplication::willEnterForeground() {
    if (state_ != State::background)
        return;
    // Coming back stops at inactive; didBecomeActive() has to follow before the application is
    // active again.
    setSceneState(State::inactive);
    if (delegate_)
        delegate_->applicationWillEnterForeground(*this);
}

void UIApplication::performShortcut(const std::shared_ptr<UIApplicationShortcutItem>& item,
                                    std::function<void(bool)> completion) {
    // The delegate thus gets a completion it can call without testing it.
    if (!completion)
        completion = [](bool) {};
    if (!delegate_ || !item) {
        completion(false);
        return;
    }
    delegate_->performActionFor(*this, item, std::move(completion));
}

void UIApplication::terminate() {
    if (terminated_)
        return;
    // Set before the delegate is told, so a nested or repeated call ends at the check above. Only
    // reset() clears it.
    terminated_ = true;
    if (delegate_)
        delegate_->applicationWillTerminate(*this);
}

// Follows the chain of presented screens to its end: a root that presents A, which presents B,
// gives B. Without a key window or a root the result is null.
std::shared_ptr<UIViewController> UIApplication::topScreen() const {
    auto window = keyWindow();
    auto screen = window ? window->rootViewController() : nullptr;
    while (screen && screen->presentedViewController())
        screen = screen->presentedViewController();
    return screen;
}

void UIApplication::deviceOrientationDidChange() {
    UIInterfaceOrientation target;
    switch (UIDevice::current()->orientation()) {
    case UIDeviceOrientation::portrait:
        target = UIInterfaceOrientation::portrait;
        break;
    case UIDeviceOrientation::portraitUpsideDown:
        target = UIInterfaceOrientation::portraitUpsideDown;
        break;
    // The interface turns against the device: home button right is landscape-right.
    case UIDeviceOrientation::landscapeLeft:
        target = UIInterfaceOrientation::landscapeRight;
        break;
    case UIDeviceOrientation::landscapeRight:
        target = UIInterfaceOrientation::landscapeLeft;
        break;
    // Any other device orientation leaves the interface as it is.
    default:
        return;
    }
    auto window = keyWindow();
    unsigned allowed = static_cast<unsigned>(UIInterfaceOrientationMask::all);
    // The masks are intersected, so the delegate and the top screen must both agree. If the
    // delegate allows all and the screen only portrait, a turn to landscape leaves no matching bit
    // and nothing rotates.
    if (delegate_)
        allowed &= static_cast<unsigned>(delegate_->supportedInterfaceOrientationsFor(*this, window));
    if (auto top = topScreen())
        allowed &= static_cast<unsigned>(top->supportedInterfaceOrientations());
    if (!(allowed & (1u << static_cast<unsigned>(target))))
        return;
    auto screen = UIScreen::main();
    if (screen->interfaceOrientation() == target)
        return;
    // The screen turns first, as the windows below take their frames from its bounds.
    screen->setInterfaceOrientation(target);
    for (auto& w : windows())
        w->setFrame(screen->bounds());
    UIKeyboard::refresh();
}

// Launch.

void UIApplication::reset() {
    // Fields are cleared directly, so no delegate method is called on the way.
    delegate_.reset();
    windows_.clear();
    keyWindow_.reset();
    scene_ = std::make_shared<UIWindowScene>();
    state_ = State::inactive;
    idleTimerDisabled_ = false;
    shortcutItems_.clear();
    terminated_ = false;
}

bool UIApplication::launch(const std::string& delegateClassName, int argc, char** argv) {
    auto self = sharedAs<UIApplication>();
    auto delegate =
        std::dynamic_pointer_cast<UIApplicationDelegate>(ClassRegistry::shared().create(delegateClassName));
    // This also catches a class that exists but isn't an application delegate. Nothing has been
    // changed yet at this point.
    if (!delegate) {
        platform::consoleLine("UIApplicationMain: no application delegate class named \"" +
                              delegateClassName + "\"");
        return false;
    }
    delegate_ = delegate;
    setSceneState(State::inactive);

    auto window = std::make_shared<UIWindow>();
    window->setWindowScene(scene_);
    // Each step may come up empty: no Info dictionary, no entry, an entry that isn't a string, or
    // no initial screen. The window then simply has no root from here.
    if (auto info = Bundle::main().infoDictionary()) {
        auto it = info->find("UIMainStoryboardFile");
        if (it != info->end()) {
            if (const std::string* name = it->second.asString()) {
                UIStoryboard storyboard(*name);
                if (auto root = storyboard.instantiateInitialViewController())
                    window->setRootViewController(root);
            }
        }
    }
    // Handed over before did-finish-launching, so the delegate can fill or replace the window
    // there.
    delegate->setWindow(window);

    delegate->didFinishLaunchingWithOptions(*this, {});
    // Asked for again, because the delegate may have put another window in place or removed it.
    if (auto w = delegate->window())
        w->makeKeyAndVisible();
    didBecomeActive();

    for (int i = 1; i < argc && argv; ++i) {
        if (argv[i] && std::strncmp(argv[i], "--shortcut=", 11) == 0) {
            // The prefix is 11 characters long, so "--shortcut=new" leaves "new".
            std::string type = argv[i] + 11;
            std::shared_ptr<UIApplicationShortcutItem> item;
            // Runs after did-finish-launching, so quick actions installed there are found. If two
            // share a type, the last one is used.
            for (auto& installed : shortcutItems_)
                if (installed->type() == type)
                    item = installed;
            // A type that isn't installed is still delivered, as an item made from the type alone.
            if (!item)
                item = std::make_shared<UIApplicationShortcutItem>(type, type);
            performShortcut(item);
        }
    }
    return true;
}
