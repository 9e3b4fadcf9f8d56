/*
 * Checks tap and long-press recognisers by sending touches to a window and recording the state
 * seen at each action call. Recognisers sit on a plain view in that window, and the target
 * collects their states in order. Long presses depend on time, so the tests move the main run
 * loop's clock by hand between touch and lift. Where a button lies under a recogniser, the same
 * target also counts its presses, which shows who won the touch.
 */
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILongPressGestureRecognizer.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

// Registered by name so that recognisers and controls can reach it by selector.
class GestureTarget : public NSObject {
    ZB_OBJECT(GestureTarget)
public:
    // The state is copied during the call because the recogniser moves on afterwards; a finished
    // long press is back at possible.
    void handled(const std::shared_ptr<UIGestureRecognizer>& r) { states.push_back(r->state()); }
    void pressed() { ++presses; }
    std::vector<UIGestureRecognizer::State> states;
    int presses = 0;
};

ZB_REGISTER_CLASS(GestureTarget, NSObject) {
    c.method("handled:", &GestureTarget::handled);
    c.method("pressed", &GestureTarget::pressed);
}

namespace {

using State = UIGestureRecognizer::State;

class UIGestureRecognizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window->addSubview(view);
        window->makeKeyAndVisible();
    }
    void touch(CGPoint at) { window->touchBegan(1, at); }
    void lift(CGPoint at) { window->touchEnded(1, at); }

    // Declared first, so it is set up before the window and views are built and torn down after
    // they are gone.
    testsupport::Harness harness;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    // Covers x 50 to 250 and y 100 to 200, so the touches at {100, 150} land in it.
    std::shared_ptr<UIView> view = std::make_shared<UIView>(CGRect{50, 100, 200, 100});
    std::shared_ptr<GestureTarget> target = std::make_shared<GestureTarget>();
};

TEST_F(UIGestureRecognizerTest, ATapSendsItsActionOnceAndADragIsNoTap) {
    auto tap = std::make_shared<UITapGestureRecognizer>(target, "handled:");
    // Repeats the pair given to the constructor. A second entry would show up as two recognized
    // states for one tap.
    tap->addTarget(target, "handled:");
    view->addGestureRecognizer(tap);
    touch({100, 150});
    EXPECT_TRUE(target->states.empty());
    // A drift of 2 points across and 1 down is still a tap; the 60-point move further on is not.
    lift({102, 151});
    EXPECT_EQ(target->states, std::vector<State>{State::recognized});
    touch({100, 150});
    window->touchMoved(1, {160, 150});
    lift({160, 150});
    EXPECT_EQ(target->states.size(), 1u);
}

TEST_F(UIGestureRecognizerTest, AHiddenViewGetsNoTaps) {
    view->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(target, "handled:"));
    view->setHidden(true);
    // The harness reports that it could not tap the view. The raw touches that follow check the
    // window's own handling as well.
    EXPECT_FALSE(harness.tap(view));
    touch({100, 150});
    lift({100, 150});
    EXPECT_TRUE(target->states.empty());
}

TEST_F(UIGestureRecognizerTest, ALongPressBeginsWhenItsTimeIsUpOnTheRunLoopClock) {
    auto press = std::make_shared<UILongPressGestureRecognizer>(target, "handled:");
    press->setMinimumPressDuration(1.0);
    view->addGestureRecognizer(press);
    touch({100, 150});
    RunLoop::main().advance(0.99);
    EXPECT_TRUE(target->states.empty());
    // 0.99 + 0.01 reaches the 1.0 s duration exactly, and the press begins at that moment without
    // any further touch event.
    RunLoop::main().advance(0.01);
    EXPECT_EQ(target->states, std::vector<State>{State::began});
    // Once the press has begun, a move is reported as changed and the lift as ended.
    window->touchMoved(1, {104, 150});
    lift({104, 150});
    EXPECT_EQ(target->states, (std::vector<State>{State::began, State::changed, State::ended}));
    EXPECT_EQ(press->state(), State::possible);
}

TEST_F(UIGestureRecognizerTest, ALongPressLiftedEarlyDoesNothingAndLeavesNoTimerBehind) {
    auto press = std::make_shared<UILongPressGestureRecognizer>(target, "handled:");
    view->addGestureRecognizer(press);
    touch({100, 150});
    RunLoop::main().advance(0.2);
    lift({100, 150});
    // Far beyond the press duration: a timer that survived the lift would fire here and record
    // began.
    RunLoop::main().advance(5);
    EXPECT_TRUE(target->states.empty());
}

TEST_F(UIGestureRecognizerTest, ARecognisedLongPressCancelsTheButtonUnderIt) {
    auto button = std::make_shared<UIButton>(CGRect{0, 0, 100, 50});
    button->addTarget(target, "pressed", UIControl::touchUpInside);
    view->addSubview(button);
    view->addGestureRecognizer(std::make_shared<UILongPressGestureRecognizer>(target, "handled:"));
    // The button starts at the view's origin, {50, 100} in the window, and is 100 by 50, so this
    // point hits both of them.
    touch({60, 110});
    RunLoop::main().advance(1);
    lift({60, 110});
    EXPECT_EQ(target->presses, 0);
    // Only the first state is checked, since the lift may add others after began.
    EXPECT_EQ(target->states.front(), State::began);
    // A short tap still reaches the button: tap recognisers above a control leave it its taps.
    view->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(target, "handled:"));
    target->states.clear();
    EXPECT_TRUE(harness.tap(button));
    EXPECT_EQ(target->presses, 1);
    EXPECT_TRUE(target->states.empty());
}

TEST_F(UIGestureRecognizerTest, TargetsAreWeak) {
    auto tap = std::make_shared<UITapGestureRecognizer>(target, "handled:");
    view->addGestureRecognizer(tap);
    std::weak_ptr<GestureTarget> weak = target;
    target.reset();
    EXPECT_TRUE(weak.expired());
    // Touches after the target is gone must pass without a call, and the recogniser stays attached
    // to its view.
    touch({100, 150});
    lift({100, 150});
    EXPECT_EQ(tap->view(), view);
}

} // namespace
