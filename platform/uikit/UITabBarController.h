/*
 * Declares a controller that owns its tabs and its tab bar and works out the selected screen from
 * an index. The public setters change that index, the private show() brings the view hierarchy in
 * line with it, and the overrides handle loading, layout and the forwarding of appearance calls to
 * the selected child.
 */
#pragma once

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <vector>

// The tab bar along the bottom of a tab bar controller.
class UITabBar : public UIView {
    ZB_OBJECT(UITabBar)
public:
    UITabBar() = default;
};

// Screens side by side, one selected and shown at a time.
class UITabBarController : public UIViewController {
    ZB_OBJECT(UITabBarController)
public:
    UITabBarController();
    ~UITabBarController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return tabs_; }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers);
    std::shared_ptr<UIViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<UIViewController>& controller);
    std::size_t selectedIndex() const { return selected_; }
    void setSelectedIndex(std::size_t index);
    const std::shared_ptr<UITabBar>& tabBar() const { return tabBar_; }

    void loadView() override;
    void viewWillLayoutSubviews() override;
    std::shared_ptr<UIViewController> childForStatusBarStyle() const override;

    static constexpr CGFloat tabBarHeight = 49;

protected:
    void forwardAppearance(bool isAppearing, bool animated, bool begin) override;

private:
    // `previous` is the controller whose view has to leave, or null when none was shown.
    void show(const std::shared_ptr<UIViewController>& previous);

    std::vector<std::shared_ptr<UIViewController>> tabs_;
    // An index into tabs_; with no tabs it stays 0 and selects nothing.
    std::size_t selected_ = 0;
    std::shared_ptr<UITabBar> tabBar_;
};
