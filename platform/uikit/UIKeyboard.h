#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Geometry.h"

#include <string>

// The on-screen keyboard: it comes up while a text input is first responder and posts the
// will-show / will-change-frame / will-hide notifications, whose user info holds the end
// frame (a CGRect, screen coordinates) under UIKeyboardFrameEndUserInfoKey. With a physical
// keyboard attached the on-screen one is 0 points tall.
extern const NotificationName UIKeyboardWillShowNotification;
extern const NotificationName UIKeyboardDidShowNotification;
extern const NotificationName UIKeyboardWillHideNotification;
extern const NotificationName UIKeyboardDidHideNotification;
extern const NotificationName UIKeyboardWillChangeFrameNotification;
extern const std::string UIKeyboardFrameBeginUserInfoKey;
extern const std::string UIKeyboardFrameEndUserInfoKey;
extern const std::string UIKeyboardAnimationDurationUserInfoKey;

class UIKeyboard {
public:
    // A setting of the desktop (true there); the headless default is the on-screen keyboard.
    static bool isPhysicalKeyboardAttached();
    static void setPhysicalKeyboardAttached(bool attached);
    static bool isVisible();
    // The keyboard's frame now, in screen coordinates (empty height when down).
    static CGRect frame();
    // The height the keyboard has on this device profile and orientation.
    static CGFloat height();

    // Called by UIResponder when the first responder changes.
    static void firstResponderChanged(bool textInputNowFirst);
    // Posts will-change-frame again, after a rotation for instance.
    static void refresh();
    // Down and on-screen again, without notifications (tests start each case clean).
    static void reset();
};
