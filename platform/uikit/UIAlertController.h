#pragma once

#include "platform/uikit/UIAlertAction.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// An alert, drawn in the application: a title, a message and its buttons. A tap on a button
// closes the alert, and the button's handler runs once the alert has closed.
class UIAlertController : public UIViewController {
    ZB_OBJECT(UIAlertController)
public:
    enum class Style { actionSheet, alert };

    UIAlertController();
    UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                      Style preferredStyle);
    ~UIAlertController() override;

    const std::optional<std::string>& alertTitle() const { return alertTitle_; }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
    Style preferredStyle() const { return style_; }
    const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return actions_; }
    void addAction(const std::shared_ptr<UIAlertAction>& action);
    const std::shared_ptr<UIAlertAction>& preferredAction() const { return preferred_; }
    void setPreferredAction(std::shared_ptr<UIAlertAction> action) { preferred_ = std::move(action); }

    // What a tap on the action's button does (the harness and the buttons call it).
    void tapAction(const std::shared_ptr<UIAlertAction>& action);

    void loadView() override;
    void viewWillLayoutSubviews() override;

    // The action of the alert's buttons (the button's tag is the action's index).
    void actionButtonTapped(const ObjectPtr& sender);

protected:
    UIModalPresentationStyle resolveAutomaticStyle() const override;
    bool usesPopoverOnTablet() const override { return true; }

private:
    std::optional<std::string> alertTitle_;
    std::optional<std::string> message_;
    Style style_ = Style::alert;
    std::vector<std::shared_ptr<UIAlertAction>> actions_;
    std::shared_ptr<UIAlertAction> preferred_;
    std::shared_ptr<UIView> panel_;
    bool closing_ = false;
};
