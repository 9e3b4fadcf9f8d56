/*
 * Checks when the on-screen keyboard appears and leaves, and what it announces. Text inputs in a
 * key window gain and lose first-responder status, and a listener writes down each keyboard
 * notification with the height it carries. The tests compare that list in order, along with the
 * state UIKeyboard itself reports.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

class KeyboardListener : public NSObject {
    ZB_OBJECT(KeyboardListener)
public:
    // Stores the name and the height cut to a whole number, such as
    // "UIKeyboardWillShowNotification 336". The pointer form of any_cast gives null for a wrong
    // type instead of throwing, so a missing frame and one of another type are both written as
    // "-".
    void heard(const std::shared_ptr<Notification>& n) {
        auto it = n->userInfo().find(UIKeyboardFrameEndUserInfoKey);
        const CGRect* frame = it == n->userInfo().end() ? nullptr : std::any_cast<CGRect>(&it->second);
        events.push_back(n->name() + " " +
                         (frame ? std::to_string(static_cast<int>(frame->size.height)) : "-"));
    }
    std::vector<std::string> events;
};

ZB_REGISTER_CLASS(KeyboardListener, NSObject) {
    c.method("heard:", &KeyboardListener::heard);
}

namespace {

// Both overrides matter: the first lets the view take focus, the second tells the keyboard that
// this focus is for typing.
class TextInput : public UIView {
public:
    using UIView::UIView;
    bool canBecomeFirstResponder() const override { return true; }
    bool isTextInput() const override { return true; }
};

class UIKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& center = NotificationCenter::defaultCenter();
        // One selector hears all three names, so the list keeps their order relative to each
        // other.
        for (const auto& name : {UIKeyboardWillShowNotification, UIKeyboardWillHideNotification,
                                 UIKeyboardWillChangeFrameNotification})
            center.addObserver(listener, "heard:", name);
        window->addSubview(first);
        window->addSubview(second);
        window->makeKeyAndVisible();
    }
    // Declared before the window and inputs, so it outlives them at teardown.
    testsupport::Harness harness;
    std::shared_ptr<KeyboardListener> listener = std::make_shared<KeyboardListener>();
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<TextInput> first = std::make_shared<TextInput>(CGRect{0, 0, 10, 10});
    std::shared_ptr<TextInput> second = std::make_shared<TextInput>(CGRect{0, 20, 10, 10});
};

TEST_F(UIKeyboardTest, ATextInputBringsTheKeyboardUpAndResigningTakesItDown) {
    first->becomeFirstResponder();
    second->becomeFirstResponder(); // from one input to another the keyboard stays
    second->resignFirstResponder();
    // Two entries for coming up and two for going down; moving from first to second adds none.
    // Each time the frame change comes before the show or hide, and the height is still 336 on the
    // way down.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"UIKeyboardWillChangeFrameNotification 336",
                                                          "UIKeyboardWillShowNotification 336",
                                                          "UIKeyboardWillChangeFrameNotification 336",
                                                          "UIKeyboardWillHideNotification 336"}));
    EXPECT_FALSE(UIKeyboard::isVisible());
}

TEST_F(UIKeyboardTest, AtTheBottomOfTheScreenAndFlatWithAPhysicalKeyboard) {
    first->becomeFirstResponder();
    // The top edge is 844 - 336 = 508, and the keyboard spans the 390-point width.
    EXPECT_EQ(UIKeyboard::frame(), (CGRect{0, 844 - 336, 390, 336}));
    // Attached while the keyboard is up, so the change has to be announced, now with a height of
    // 0.
    UIKeyboard::setPhysicalKeyboardAttached(true);
    EXPECT_EQ(UIKeyboard::frame().size.height, 0);
    EXPECT_EQ(listener->events.back(), "UIKeyboardWillChangeFrameNotification 0");
}

TEST_F(UIKeyboardTest, AReleasedInputTakesTheKeyboardDown) {
    first->becomeFirstResponder();
    // The window and the fixture both own the input. Both references must go before it is
    // released, and no resign call is made here.
    first->removeFromSuperview();
    first.reset();
    EXPECT_FALSE(UIKeyboard::isVisible());
    EXPECT_EQ(listener->events.back(), "UIKeyboardWillHideNotification 336");
}

} // namespace
