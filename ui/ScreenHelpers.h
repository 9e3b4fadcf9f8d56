#pragma once

#include "platform/foundation/Bundle.h"
#include "platform/uikit/UIAlertAction.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

class UIViewController;

// A new screen of class T whose view will come, on first use, from the interface file named
// like the class (for HomeVC the file "HomeVC") in the main bundle.
template <typename T> std::shared_ptr<T> instantiateFromNib() {
    static_assert(std::is_constructible_v<T, std::optional<std::string>, const Bundle*>,
                  "a screen class needs the (nibName, bundle) initialiser");
    return std::make_shared<T>(std::optional<std::string>(T::staticClassInfo().name), &Bundle::main());
}

// One-button alert on `presenter`, animated; the handler (if any) runs once the alert has closed.
void showAlert(UIViewController& presenter, std::optional<std::string> title,
               std::optional<std::string> message, const std::string& buttonTitle,
               UIAlertAction::Handler handler = {});

// Two-button alert: the first button before the second, each with its own handler.
void showAlert(UIViewController& presenter, std::optional<std::string> title,
               std::optional<std::string> message, const std::string& firstButtonTitle,
               UIAlertAction::Handler firstHandler, const std::string& secondButtonTitle,
               UIAlertAction::Handler secondHandler);

// The top-most screen reachable from `controller`: through the visible screen of a navigation
// controller, the selected screen of a tab bar controller and the screen presented; none for none.
std::shared_ptr<UIViewController> topViewController(const std::shared_ptr<UIViewController>& controller);
