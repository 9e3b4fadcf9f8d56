#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "ui/QXKeyboardManagerDelegate.h"

#include <memory>

// The keyboard relay: while registered it hands the keyboard's will-show, will-hide and
// will-change-frame notifications, with the keyboard's height, to its one weak delegate.
class QXKeyboardManager : public NSObject {
    ZB_OBJECT(QXKeyboardManager)
public:
    // The single instance, made on first use and kept for the run.
    static const std::shared_ptr<QXKeyboardManager>& shared();
    QXKeyboardManager() = default;

    std::shared_ptr<QXKeyboardManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<QXKeyboardManagerDelegate>& delegate) { delegate_ = delegate; }

    // Adds one registration per notification at each call, a repeated one included.
    void registerKeyboardObservers();
    // Removes every registration of the relay for the three notifications.
    void removeKeyboardObservers();

    void keyboardWillShow(const std::shared_ptr<Notification>& notification);
    void keyboardWillHide(const std::shared_ptr<Notification>& notification);
    void keyboardWillChangeFrame(const std::shared_ptr<Notification>& notification);

private:
    std::weak_ptr<QXKeyboardManagerDelegate> delegate_;
};
