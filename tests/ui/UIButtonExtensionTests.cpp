/*
 * Checks that a button keeps one touch-up closure at a time, passes itself to it, and frees it
 * when the button dies. Taps are made with window touches, with sendActions, or by calling the
 * handler directly.
 */
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWindow.h"
#include "ui/UIButtonExtension.h"

#include <gtest/gtest.h>

namespace {

// Beginning and ending at the same point makes this a touch up inside for a button under that
// point.
void tap(UIWindow& window, CGPoint at) {
    window.touchBegan(1, at);
    window.touchEnded(1, at);
}

} // namespace

TEST(UIButtonExtensionTests, ATapRunsOnlyTheLatestClosureOnce) {
    auto window = std::make_shared<UIWindow>(CGRect{0, 0, 390, 844});
    // A hidden window takes no touches, so it has to be shown before tapping.
    window->setHidden(false);
    auto button = std::make_shared<UIButton>(CGRect{10, 10, 100, 44});
    window->addSubview(button);
    int first = 0, second = 0;
    std::shared_ptr<UIButton> received;
    addTouchUpInsideAction(*button, [&](const std::shared_ptr<UIButton>&) { ++first; });
    addTouchUpInsideAction(*button, [&](const std::shared_ptr<UIButton>& b) {
        ++second;
        received = b;
    });
    tap(*window, {50, 30});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(received, button);
    // The second closure replaced the first without adding a target; two targets would have run
    // the latest closure twice for one tap.
    EXPECT_EQ(button->allTargets().size(), 1u);
}

TEST(UIButtonExtensionTests, ATapWithoutAClosureDoesNothing) {
    auto button = std::make_shared<UIButton>();
    // Called directly, with no closure stored and then with a null button, the handler must simply
    // return.
    handleButtonTouchEvent(button);
    button->sendActions(UIControl::touchUpInside);
    handleButtonTouchEvent(nullptr);
    EXPECT_TRUE(button->allTargets().empty()) << "handling a tap adds nothing to the button";
    // A closure kept afterwards runs once per tap: the taps before left nothing behind.
    int runs = 0;
    addTouchUpInsideAction(*button, [&](const std::shared_ptr<UIButton>&) { ++runs; });
    button->sendActions(UIControl::touchUpInside);
    EXPECT_EQ(runs, 1);
}

TEST(UIButtonExtensionTests, TheClosureLivesAsLongAsTheButton) {
    auto screen = std::make_shared<int>(0);
    std::weak_ptr<int> watched = screen;
    auto button = std::make_shared<UIButton>();
    addTouchUpInsideAction(*button, [screen](const std::shared_ptr<UIButton>&) { ++*screen; });
    // From here the closure holds the last reference to the integer. The same ownership means that
    // a closure holding its own button strongly would keep both alive for good.
    screen.reset();
    button->sendActions(UIControl::touchUpInside);
    EXPECT_EQ(*watched.lock(), 1);
    button.reset();
    EXPECT_TRUE(watched.expired());
}
