/*
 * Turns keyboard notifications into calls on a delegate. The notification centre reaches the three
 * handlers through the selector names registered here, so registerKeyboardObservers must run
 * before anything arrives. Show and change-frame first extract a height and stop without one,
 * while hide passes straight through. The delegate is locked afresh for each notification, so one
 * that has died is skipped.
 */
#include "ui/QXKeyboardManager.h"

#include "platform/uikit/UIKeyboard.h"

#include <any>
#include <optional>

ZB_REGISTER_CLASS(QXKeyboardManager, NSObject) {
    c.method("keyboardWillShowWithNotification:", &QXKeyboardManager::keyboardWillShow);
    c.method("keyboardWillHideWithNotification:", &QXKeyboardManager::keyboardWillHide);
    c.method("keyboardWillChangeFrameWithNotification:", &QXKeyboardManager::keyboardWillChangeFrame);
}

namespace {
// The end frame's height; nothing when the notification carries no frame.
std::optional<CGFloat> endFrameHeight(const std::shared_ptr<Notification>& notification) {
    if (!notification || notification->userInfo().empty())
        return std::nullopt;
    auto it = notification->userInfo().find(UIKeyboardFrameEndUserInfoKey);
    if (it == notification->userInfo().end())
        return std::nullopt;
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // such an entry counts as no frame.
    const CGRect* frame = std::any_cast<CGRect>(&it->second);
    if (!frame)
        return std::nullopt;
    return frame->size.height;
}
} // namespace

const std::shared_ptr<QXKeyboardManager>& QXKeyboardManager::shared() {
    static const std::shared_ptr<QXKeyboardManager> instance = std::make_shared<QXKeyboardManager>();
    return instance;
}

void QXKeyboardManager::registerKeyboardObservers() {
    auto& center = NotificationCenter::defaultCenter();
    // Needs the relay to be owned by a shared_ptr already, as the instance from shared() is; one
    // on the stack would fail here.
    auto self = shared_from_this();
    // These selector strings must match the names in the class registration above.
    center.addObserver(self, "keyboardWillShowWithNotification:", UIKeyboardWillShowNotification);
    center.addObserver(self, "keyboardWillHideWithNotification:", UIKeyboardWillHideNotification);
    center.addObserver(self,
                       "keyboardWillChangeFrameWithNotification:", UIKeyboardWillChangeFrameNotification);
}

void QXKeyboardManager::removeKeyboardObservers() {
    auto& center = NotificationCenter::defaultCenter();
    center.removeObserver(this, UIKeyboardWillShowNotification);
    center.removeObserver(this, UIKeyboardWillHideNotification);
    center.removeObserver(this, UIKeyboardWillChangeFrameNotification);
}

void QXKeyboardManager::keyboardWillShow(const std::shared_ptr<Notification>& notification) {
    auto height = endFrameHeight(notification);
    // Tests for presence, not for value: a height of 0 is still passed on.
    if (!height)
        return;
    if (auto delegate = delegate_.lock())
        delegate->keyboardWillShow(notification, *height);
}

void QXKeyboardManager::keyboardWillHide(const std::shared_ptr<Notification>& notification) {
    // No height is needed here, so even a notification without a frame reaches the delegate.
    if (auto delegate = delegate_.lock())
        delegate->keyboardWillHide(notification);
}

void QXKeyboardManager::keyboardWillChangeFrame(const std::shared_ptr<Notification>& notification) {
    auto height = endFrameHeight(notification);
    if (!height)
        return;
    auto delegate = delegate_.lock();
    // The delegate interface is not an NSObject, so this casts across to the object's other base
    // to ask about the selector. The result is null both for a dead delegate and for one that is
    // no NSObject, so testing it also guards the delegate call below.
    auto* object = dynamic_cast<NSObject*>(delegate.get());
    if (object && object->responds("keyboardWillChangeFrameWithNotification:keyboardHeight:"))
        delegate->keyboardWillChangeFrame(notification, *height);
}
