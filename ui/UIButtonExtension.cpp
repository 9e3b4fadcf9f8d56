#include "ui/UIButtonExtension.h"

#include "platform/uikit/UIButton.h"

namespace {

// One key for every button's closure.
const char closureKey = 0;
const char targetKey = 0;

} // namespace

// Receives the touch-up-inside of one button: a button cannot gain a method from here, so it
// keeps this object, which is the target of its action.
class ButtonActionTarget : public NSObject {
    ZB_OBJECT(ButtonActionTarget)
public:
    void handleButtonTouchEventWithSender(const std::shared_ptr<UIButton>& sender) {
        handleButtonTouchEvent(sender);
    }
};

ZB_REGISTER_CLASS(ButtonActionTarget, NSObject) {
    c.method("handleButtonTouchEventWithSender:", &ButtonActionTarget::handleButtonTouchEventWithSender);
}

void addTouchUpInsideAction(UIButton& button, ButtonAction action) {
    button.setAssociatedObject(&closureKey, std::move(action));
    std::any kept = button.associatedObject(&targetKey);
    auto* existing = std::any_cast<std::shared_ptr<ButtonActionTarget>>(&kept);
    std::shared_ptr<ButtonActionTarget> target = existing ? *existing : nullptr;
    if (!target) {
        target = std::make_shared<ButtonActionTarget>();
        button.setAssociatedObject(&targetKey, target);
    }
    button.addTarget(target, "handleButtonTouchEventWithSender:", UIControl::touchUpInside);
}

void handleButtonTouchEvent(const std::shared_ptr<UIButton>& sender) {
    if (!sender)
        return;
    std::any stored = sender->associatedObject(&closureKey);
    if (auto* action = std::any_cast<ButtonAction>(&stored); action && *action)
        (*action)(sender);
}
