/*
 * Keeps a list of child controllers and shows the selected one's view beneath a tab bar. A change
 * of selection notes the outgoing controller, updates the index and passes the old one to show(),
 * which swaps the views and pairs their appearance calls. Until the view is loaded show() does
 * nothing, and loadView() makes up for it by calling it again. Frames wait for the next layout
 * pass.
 */
#include "platform/uikit/UITabBarController.h"

#include "platform/uikit/UIScreen.h"

#include <algorithm>

ZB_REGISTER_CLASS(UITabBar, UIView) {}
ZB_REGISTER_CLASS(UITabBarController, UIViewController) {}

UITabBarController::UITabBarController()
    : tabBar_(std::make_shared<UITabBar>()) {}

UITabBarController::~UITabBarController() = default;

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers) {
    // Taken before the list is emptied: show() needs the outgoing controller to take its view out.
    auto previous = selectedViewController();
    // The loop walks a copy, so tabs_ may change under removeFromParent() without breaking the
    // iteration.
    for (auto& old : std::vector(tabs_))
        old->removeFromParent();
    tabs_.clear();
    for (auto& vc : controllers) {
        if (!vc || std::find(tabs_.begin(), tabs_.end(), vc) != tabs_.end())
            continue;
        tabs_.push_back(vc);
        addChild(vc);
    }
    selected_ = 0;
    show(previous);
}

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const {
    return selected_ < tabs_.size() ? tabs_[selected_] : nullptr;
}

void UITabBarController::setSelectedViewController(const std::shared_ptr<UIViewController>& controller) {
    auto it = std::find(tabs_.begin(), tabs_.end(), controller);
    if (it != tabs_.end())
        setSelectedIndex(static_cast<std::size_t>(it - tabs_.begin()));
}

void UITabBarController::setSelectedIndex(std::size_t index) {
    if (index >= tabs_.size() || index == selected_)
        return;
    auto previous = selectedViewController();
    selected_ = index;
    show(previous);
}

void UITabBarController::loadView() {
    auto view = std::make_shared<UIView>(UIScreen::main()->bounds());
    view->addSubview(tabBar_);
    setView(view);
    show(nullptr);
}

void UITabBarController::show(const std::shared_ptr<UIViewController>& previous) {
    auto view = viewIfLoaded();
    auto selected = selectedViewController();
    if (!view || selected == previous)
        return;
    bool onScreen = view->window() != nullptr;
    if (previous) {
        if (onScreen)
            previous->beginAppearanceTransition(false, false);
        if (auto v = previous->viewIfLoaded(); v && v->superview() == view)
            v->removeFromSuperview();
    }
    if (selected) {
        if (onScreen)
            selected->beginAppearanceTransition(true, false);
        // Index 0 puts the screen behind the tab bar, which loadView() added first.
        view->insertSubview(selected->view(), 0);
    }
    if (previous && onScreen)
        previous->endAppearanceTransition();
    if (selected && onScreen)
        selected->endAppearanceTransition();
    view->setNeedsLayout();
}

void UITabBarController::viewWillLayoutSubviews() {
    UIViewController::viewWillLayoutSubviews();
    auto view = viewIfLoaded();
    CGRect b = view->bounds();
    CGFloat bottom = view->safeAreaInsets().bottom;
    CGFloat barHeight = tabBar_->isHidden() ? 0 : tabBarHeight + bottom;
    // With a bottom safe area of 34 the bar is 83 points high and its upper 49 stay clear of that
    // area. A hidden bar still gets this frame, but barHeight is then 0 and the screen takes the
    // full height.
    tabBar_->setFrame({0, b.height() - tabBarHeight - bottom, b.width(), tabBarHeight + bottom});
    if (auto selected = selectedViewController())
        if (auto v = selected->viewIfLoaded())
            v->setFrame({0, 0, b.width(), b.height() - barHeight});
}

void UITabBarController::forwardAppearance(bool isAppearing, bool animated, bool begin) {
    auto selected = selectedViewController();
    if (!selected)
        return;
    if (begin)
        selected->beginAppearanceTransition(isAppearing, animated);
    else
        selected->endAppearanceTransition();
}

std::shared_ptr<UIViewController> UITabBarController::childForStatusBarStyle() const {
    return selectedViewController();
}
