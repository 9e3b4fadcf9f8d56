#pragma once

#include "platform/uikit/UIViewController.h"
#include "ui/QXKeyboardManagerDelegate.h"

#include <memory>
#include <optional>
#include <string>

class Notification;

// The base screen: the navigation bar's look, the left item, the routing of bar-button taps
// to two overridable actions, the keyboard relay, and a status-bar style that follows the
// device appearance through the notification "handleAppTheme".
class ParentViewController : public UIViewController, public QXKeyboardManagerDelegate {
    ZB_OBJECT(ParentViewController)
public:
    ParentViewController();
    ParentViewController(std::optional<std::string> nibName, const Bundle* bundle);
    ~ParentViewController() override;

    // Overridden by screens; empty here.
    virtual void leftBarButtonAction(const ObjectPtr& sender) {}
    virtual void rightBarButtonAction(const ObjectPtr& sender) {}

    // Targets of the screens' bar-button items ("leftBarButtonClickedWithSender:" and
    // "rightBarButtonClickedWithSender:").
    void leftBarButtonClicked(const ObjectPtr& sender);
    void rightBarButtonClicked(const ObjectPtr& sender);
    // Observer of "handleAppTheme" ("handleAppThemeWithNotification:").
    void handleAppTheme(const std::shared_ptr<Notification>& notification);

    void setNavigationBar(const std::string& title, bool largeTitle);
    void setLeftBarButton(const std::string& title);
    void hideBackButtonTitle();
    void updateTabBarVisibility();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const std::shared_ptr<UITraitCollection>& previous) override;
    bool prefersStatusBarHidden() const override { return isStatusBarHidden; }
    UIStatusBarStyle preferredStatusBarStyle() const override { return statusbarStyle; }

    void keyboardWillShow(const std::shared_ptr<Notification>& notification,
                          CGFloat keyboardHeight) override {}
    void keyboardWillHide(const std::shared_ptr<Notification>& notification) override {}
    void keyboardWillChangeFrame(const std::shared_ptr<Notification>& notification,
                                 CGFloat keyboardHeight) override {}

    const bool isStatusBarHidden = false;
    UIStatusBarStyle statusbarStyle = UIStatusBarStyle::defaultStyle;
};

// Posts "handleAppTheme" with no sender and { "is_dark_mode": isDark }.
void postAppTheme(bool isDark);
