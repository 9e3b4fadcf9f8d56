#pragma once

#include "platform/uikit/Geometry.h"

#include <memory>

class Notification;

// What the keyboard relay tells its delegate. The change-frame method is optional: the relay
// calls it only when the delegate's class answers its selector,
// "keyboardWillChangeFrameWithNotification:keyboardHeight:".
class QXKeyboardManagerDelegate {
public:
    virtual ~QXKeyboardManagerDelegate() = default;
    virtual void keyboardWillShow(const std::shared_ptr<Notification>& notification,
                                  CGFloat keyboardHeight) = 0;
    virtual void keyboardWillHide(const std::shared_ptr<Notification>& notification) = 0;
    virtual void keyboardWillChangeFrame(const std::shared_ptr<Notification>& notification,
                                         CGFloat keyboardHeight) {}
};
