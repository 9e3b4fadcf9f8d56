/*
 * Models the on-screen keyboard as two process-wide flags, whether it is up and whether a physical
 * one replaces it, and computes its frame from them on request. A change of first responder or of
 * the attached keyboard flips a flag, and the frames from before and after go out as notifications
 * through the default center. Nothing is animated here; the slide duration is only handed to
 * observers.
 */
#include "platform/uikit/UIKeyboard.h"

#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIScreen.h"

const NotificationName UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
const NotificationName UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
const NotificationName UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
const NotificationName UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
const NotificationName UIKeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
const std::string UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
const std::string UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
const std::string UIKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";

namespace {
bool physicalKeyboard = false;
bool visible = false;
constexpr double slideDuration = 0.25;

CGRect frameWhen(bool up) {
    CGRect screen = UIScreen::main()->bounds();
    CGFloat h = UIKeyboard::height();
    // On a screen 800 points high, a 300 point keyboard starts at y 500 when up. When down it
    // keeps its height and starts at y 800, just below the screen.
    return {0, up ? screen.height() - h : screen.height(), screen.width(), h};
}

void post(const NotificationName& name, CGRect begin, CGRect end) {
    NotificationCenter::defaultCenter().post(name, nullptr,
                                             {{UIKeyboardFrameBeginUserInfoKey, begin},
                                              {UIKeyboardFrameEndUserInfoKey, end},
                                              {UIKeyboardAnimationDurationUserInfoKey, slideDuration}});
}
} // namespace

bool UIKeyboard::isPhysicalKeyboardAttached() {
    return physicalKeyboard;
}

void UIKeyboard::setPhysicalKeyboardAttached(bool attached) {
    if (attached == physicalKeyboard)
        return;
    // Taken before the flag flips, because height() reads the flag and the old frame could not be
    // computed afterwards.
    CGRect before = frame();
    physicalKeyboard = attached;
    if (visible)
        post(UIKeyboardWillChangeFrameNotification, before, frame());
}

bool UIKeyboard::isVisible() {
    return visible;
}

CGRect UIKeyboard::frame() {
    return frameWhen(visible);
}

CGFloat UIKeyboard::height() {
    if (physicalKeyboard)
        return 0;
    const auto& p = DeviceProfile::current();
    return UIScreen::main()->isLandscape() ? p.keyboardHeightLandscape : p.keyboardHeightPortrait;
}

void UIKeyboard::firstResponderChanged(bool textInputNowFirst) {
    // Moving from one text input to another leaves the keyboard up and posts nothing.
    if (textInputNowFirst == visible)
        return;
    CGRect begin = frame();
    visible = textInputNowFirst;
    CGRect end = frame();
    // Observers already see the new visibility. The did notification follows the will one at once,
    // without waiting for the slide duration.
    post(UIKeyboardWillChangeFrameNotification, begin, end);
    post(visible ? UIKeyboardWillShowNotification : UIKeyboardWillHideNotification, begin, end);
    post(visible ? UIKeyboardDidShowNotification : UIKeyboardDidHideNotification, begin, end);
}

void UIKeyboard::refresh() {
    // The begin and end frames are both the current one, so observers cannot learn the earlier
    // frame from this notification.
    if (visible)
        post(UIKeyboardWillChangeFrameNotification, frame(), frame());
}

void UIKeyboard::reset() {
    visible = false;
    physicalKeyboard = false;
}
