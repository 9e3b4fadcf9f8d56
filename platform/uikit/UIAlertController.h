#pragma once

#include "platform/uikit/UIAlertAction.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIButton;
class UILabel;
class UIPopoverArrowView;

// An alert or action sheet, drawn in the application. An alert is a panel in the middle of
// the dimmed screen, its buttons parted by hairlines. An action sheet rises from the bottom of a
// phone as a group of buttons with the cancel action apart beneath it; on a tablet it is a
// popover pointing at its popover presentation controller's source, without the cancel button
// (a tap outside stands for it). A tap on a button closes the controller, and the button's
// handler runs once it has closed.
class UIAlertController : public UIViewController {
    ZB_OBJECT(UIAlertController)
public:
    enum class Style { actionSheet, alert };
    static constexpr CGFloat alertWidth = 270;
    static constexpr CGFloat alertButtonHeight = 44;
    static constexpr CGFloat sheetButtonHeight = 57;
    static constexpr CGFloat sheetMargin = 8;
    static constexpr CGFloat popoverWidth = 304;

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
    // The button shown for the action; none before the view loads, or for the cancel action
    // of a popover.
    std::shared_ptr<UIButton> button(const std::shared_ptr<UIAlertAction>& action) const;

    void loadView() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The action of the buttons (the button's tag is the action's index).
    void actionButtonTapped(const ObjectPtr& sender);
    // A tap beside an action sheet: its cancel action, if it has one, else only closing.
    void backgroundTapped(const ObjectPtr& sender);

protected:
    UIModalPresentationStyle resolveAutomaticStyle() const override;
    bool usesPopoverOnTablet() const override { return true; }

private:
    enum class Look { alert, sheet, popover };
    struct Group {
        std::shared_ptr<UIView> view;
        std::vector<std::shared_ptr<UILabel>> labels;
        std::vector<std::shared_ptr<UIButton>> buttons;
        std::vector<std::shared_ptr<UIView>> hairlines; // one above each button
        std::shared_ptr<UIView> verticalHairline;       // between an alert's two buttons
    };
    Look look() const;
    std::shared_ptr<UIAlertAction> cancelAction() const;
    Group makeGroup(const std::shared_ptr<UIView>& parent);
    void addButton(Group& group, std::size_t index);
    // Lays out the group's labels and buttons at that width; returns its height.
    CGFloat layoutGroup(Group& group, CGFloat width, CGFloat buttonHeight, bool sideBySide);
    void layoutParts();
    std::vector<std::shared_ptr<UIView>> slidingViews() const;

    std::optional<std::string> alertTitle_;
    std::optional<std::string> message_;
    Style style_ = Style::alert;
    std::vector<std::shared_ptr<UIAlertAction>> actions_;
    std::shared_ptr<UIAlertAction> preferred_;
    Group main_, cancel_;
    std::shared_ptr<UIPopoverArrowView> arrow_;
    bool closing_ = false;
};
