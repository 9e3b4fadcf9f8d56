/*
 * Builds and presents alerts, and finds the screen currently on top. Both showAlert forms create
 * the alert, add its buttons and finish in presentAlert, so the presentation rules live in one
 * place. The search for the top screen is separate and recursive: each container or presenting
 * screen hands over to the one it shows.
 */
#include "ui/ScreenHelpers.h"

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UITabBarController.h"

namespace {
void presentAlert(UIViewController& presenter, const std::shared_ptr<UIAlertController>& alert) {
    // The anchor has to be set before presenting, because UIKit rejects a popover that has no
    // source.
    if (auto popover = alert->popoverPresentationController())
        popover->setSourceView(presenter.view());
    presenter.present(alert, true);
}
} // namespace

void showAlert(UIViewController& presenter, std::optional<std::string> title,
               std::optional<std::string> message, const std::string& buttonTitle,
               UIAlertAction::Handler handler) {
    auto alert = std::make_shared<UIAlertController>(std::move(title), std::move(message),
                                                     UIAlertController::Style::alert);
    alert->addAction(
        std::make_shared<UIAlertAction>(buttonTitle, UIAlertAction::Style::defaultStyle, std::move(handler)));
    presentAlert(presenter, alert);
}

void showAlert(UIViewController& presenter, std::optional<std::string> title,
               std::optional<std::string> message, const std::string& firstButtonTitle,
               UIAlertAction::Handler firstHandler, const std::string& secondButtonTitle,
               UIAlertAction::Handler secondHandler) {
    auto alert = std::make_shared<UIAlertController>(std::move(title), std::move(message),
                                                     UIAlertController::Style::alert);
    // Buttons are added in argument order, and each handler is moved into its own action.
    alert->addAction(std::make_shared<UIAlertAction>(firstButtonTitle, UIAlertAction::Style::defaultStyle,
                                                     std::move(firstHandler)));
    alert->addAction(std::make_shared<UIAlertAction>(secondButtonTitle, UIAlertAction::Style::defaultStyle,
                                                     std::move(secondHandler)));
    presentAlert(presenter, alert);
}

// For a tab bar whose selected tab is a navigation controller showing A, which presents B, the
// calls go tab bar, navigation controller, A, B, and B is returned.
std::shared_ptr<UIViewController> topViewController(const std::shared_ptr<UIViewController>& controller) {
    if (!controller)
        return nullptr;
    // Containers are checked before presented screens. A navigation controller never falls
    // through: with no visible screen the result is null, not the controller itself.
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(controller)) {
        auto visible = navigation->visibleViewController();
        return visible ? topViewController(visible) : nullptr;
    }
    // A tab bar controller with no selected tab does fall through, to the screen it presents or
    // else to itself.
    if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(controller))
        if (auto selected = tabs->selectedViewController())
            return topViewController(selected);
    if (auto presented = controller->presentedViewController())
        return topViewController(presented);
    // Nothing further is shown from here, so this ends the recursion.
    return controller;
}
