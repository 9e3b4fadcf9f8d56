/*
 * Checks which keyboard notifications QXKeyboardManager passes to its delegate, how often and with
 * what height. A post to the default center goes through the relay's observers and lands as a
 * short string in a recording delegate, whose list shows both order and count. The relay is one
 * shared instance, so each test first settles its state: loading a screen's view or calling
 * setDelegate picks the receiver, and observers must be registered before a post can be heard.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"
#include "ui/ParentViewController.h"
#include "ui/QXKeyboardManager.h"

#include <gtest/gtest.h>

// A screen that records what the relay hands it.
class KeyboardScreen : public ParentViewController {
    ZB_OBJECT(KeyboardScreen)
public:
    void keyboardWillShow(const std::shared_ptr<Notification>&, CGFloat height) override {
        // The cast drops any fraction, so a height of 336.0 is recorded as "show 336".
        heard.push_back("show " + std::to_string(static_cast<int>(height)));
    }
    void keyboardWillHide(const std::shared_ptr<Notification>&) override { heard.push_back("hide"); }
    void keyboardWillChangeFrame(const std::shared_ptr<Notification>&, CGFloat height) override {
        heard.push_back("change " + std::to_string(static_cast<int>(height)));
    }
    std::vector<std::string> heard;
};

ZB_REGISTER_CLASS(KeyboardScreen, ParentViewController) {}

// A delegate whose class does not answer the optional change-frame selector.
class PlainKeyboardDelegate : public NSObject, public QXKeyboardManagerDelegate {
public:
    void keyboardWillShow(const std::shared_ptr<Notification>&, CGFloat) override { heard.push_back("show"); }
    void keyboardWillHide(const std::shared_ptr<Notification>&) override { heard.push_back("hide"); }
    // C++ could call this override at any time. The relay asks first whether the class answers the
    // selector, so "change" in the list would mean that question was skipped.
    void keyboardWillChangeFrame(const std::shared_ptr<Notification>&, CGFloat) override {
        heard.push_back("change");
    }
    std::vector<std::string> heard;
};

namespace {

class QXKeyboardManagerTest : public ::testing::Test {
protected:
    void post(const NotificationName& name, NotificationUserInfo info) {
        NotificationCenter::defaultCenter().post(name, nullptr, std::move(info));
    }
    NotificationUserInfo frame(CGFloat height) {
        // The rectangle rests on the bottom of a screen 844 high: a height of 336 starts at y 508.
        return {{UIKeyboardFrameEndUserInfoKey, CGRect{0, 844 - height, 390, height}}};
    }
    testsupport::Harness harness;
    std::shared_ptr<QXKeyboardManager> relay = QXKeyboardManager::shared();
};

TEST_F(QXKeyboardManagerTest, TwoAppearancesWithoutADisappearanceRelayTwice) {
    auto window = std::make_shared<UIWindow>();
    auto screen = std::make_shared<KeyboardScreen>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    relay->registerKeyboardObservers(); // as a second screen appearing over the first would
    post(UIKeyboardWillShowNotification, frame(336));
    // Registrations add up instead of replacing one another, so a single post arrives once for
    // each.
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"show 336", "show 336"}));
    // One disappearance drops both registrations, not just the latest, which is why the next post
    // leaves the count at two.
    screen->beginAppearanceTransition(false, false);
    post(UIKeyboardWillShowNotification, frame(336));
    EXPECT_EQ(screen->heard.size(), 2u);
}

TEST_F(QXKeyboardManagerTest, MissingFramesForwardNothingButHideForwardsAlways) {
    auto screen = std::make_shared<KeyboardScreen>();
    // Loading the view is enough to become the delegate. The screen never appears, so the
    // registration below is the sole one and nothing is heard twice.
    screen->loadViewIfNeeded();
    relay->registerKeyboardObservers();
    post(UIKeyboardWillShowNotification, {});
    post(UIKeyboardWillChangeFrameNotification, {{"other", 1}});
    // A value of the wrong type is treated like a missing one. Of the five posts, the three
    // without a usable frame vanish; hiding needs no frame and gets through.
    post(UIKeyboardWillShowNotification, {{UIKeyboardFrameEndUserInfoKey, std::string("not a frame")}});
    post(UIKeyboardWillHideNotification, {});
    post(UIKeyboardWillChangeFrameNotification, frame(260));
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"hide", "change 260"}));
}

TEST_F(QXKeyboardManagerTest, TheDelegateIsTheScreenLoadedLastWhileItLives) {
    auto a = std::make_shared<KeyboardScreen>();
    a->loadViewIfNeeded();
    {
        auto b = std::make_shared<KeyboardScreen>();
        // Loading b takes the delegate role from a, and b is destroyed at the closing brace. The
        // relay does not fall back to a, so the post below reaches nobody.
        b->loadViewIfNeeded();
    }
    relay->registerKeyboardObservers();
    post(UIKeyboardWillShowNotification, frame(336));
    EXPECT_FALSE(relay->delegate());
    EXPECT_TRUE(a->heard.empty());
}

TEST_F(QXKeyboardManagerTest, ADelegateWithoutTheOptionalMethodGetsNoFrameChanges) {
    auto plain = std::make_shared<PlainKeyboardDelegate>();
    // The relay does not keep its delegate alive, so the local pointer has to last until the end
    // of the test.
    relay->setDelegate(plain);
    relay->registerKeyboardObservers();
    // Both posts carry a valid frame, so the missing "change" can be explained by the selector
    // check alone.
    post(UIKeyboardWillChangeFrameNotification, frame(336));
    post(UIKeyboardWillShowNotification, frame(336));
    EXPECT_EQ(plain->heard, std::vector<std::string>{"show"});
}

TEST_F(QXKeyboardManagerTest, ARealTextFieldReachesTheScreenThroughTheRelay) {
    auto window = std::make_shared<UIWindow>();
    auto screen = std::make_shared<KeyboardScreen>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    auto field = std::make_shared<UITextField>(CGRect{0, 100, 200, 30});
    screen->view()->addSubview(field);
    field->becomeFirstResponder();
    field->resignFirstResponder();
    // Each focus change sends a frame change before its show or hide. The one before "hide" still
    // reports 336, so a delegate cannot tell from the height that the keyboard is leaving.
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"change 336", "show 336", "change 336", "hide"}));
}

} // namespace
