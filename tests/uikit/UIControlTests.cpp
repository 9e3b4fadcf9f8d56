/*
 * Sends touches through a real UIWindow to a UIControl and checks which actions reach its targets.
 * The fixture places the control in the window and feeds it begin, move and end calls, while a
 * counting object records what arrives. Actions are named by strings, so the helper classes are
 * registered with their methods before a control can call them. Ownership is part of what is
 * tested: the window and the fixture both hold the control, and targets must be kept alive by
 * someone other than the control.
 */
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

namespace {

class ActionCounter : public NSObject {
    ZB_OBJECT(ActionCounter)
public:
    int taps = 0, downs = 0;
    // A strong reference: after a tap the counter itself keeps the control alive until this is
    // reset, which the release test has to allow for.
    ObjectPtr sender;
    void tapped(const ObjectPtr& s) {
        ++taps;
        sender = s;
    }
    void down() { ++downs; }
};

class ControlReleaser : public NSObject {
    ZB_OBJECT(ControlReleaser)
public:
    std::shared_ptr<UIControl> held;
    // The removal needs held to be set, so the reset comes last. Between them the two steps drop
    // the window's reference and this object's own.
    void release() {
        held->removeFromSuperview();
        held.reset();
    }
};

} // namespace

ZB_REGISTER_CLASS(ControlReleaser, NSObject) {
    c.method("release", &ControlReleaser::release);
}

ZB_REGISTER_CLASS(ActionCounter, NSObject) {
    // The colon in the name marks an action that is handed the sender; "down" has none and takes
    // no argument.
    c.method("tapped:", &ActionCounter::tapped);
    c.method("down", &ActionCounter::down);
}

namespace {

class UIControlTests : public ::testing::Test {
protected:
    void SetUp() override {
        window->setHidden(false);
        window->addSubview(control);
    }
    // All three calls carry touch id 1, so the window sees one finger. The move goes to the lift
    // point first, even when that equals the starting point.
    void touch(CGPoint down, CGPoint up) {
        window->touchBegan(1, down);
        window->touchMoved(1, up);
        window->touchEnded(1, up);
    }
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRect{0, 0, 390, 844});
    // Covers x 100 to 200 and y 100 to 150 in the window, so {150, 120} is inside and {300, 400}
    // is outside.
    std::shared_ptr<UIControl> control = std::make_shared<UIControl>(CGRect{100, 100, 100, 50});
    std::shared_ptr<ActionCounter> counter = std::make_shared<ActionCounter>();
};

} // namespace

TEST_F(UIControlTests, AddingTheSameTargetAndActionAgainLeavesOne) {
    control->addTarget(counter, "tapped:", UIControl::touchUpInside);
    control->addTarget(counter, "tapped:", UIControl::touchUpInside);
    // Overlaps the existing entry and only adds touchDown to it. Three separate entries would make
    // the tap below count 4 (one down, three up) instead of 2.
    control->addTarget(counter, "tapped:", UIControl::touchUpInside | UIControl::touchDown);
    EXPECT_EQ(control->actions(counter.get(), UIControl::touchUpInside).size(), 1u);
    touch({150, 120}, {150, 120});
    EXPECT_EQ(counter->taps, 2); // once for touch down, once for touch up inside
    EXPECT_EQ(counter->sender, control);
}

TEST_F(UIControlTests, TouchesHighlightAndLiftingOutsideSendsNoTap) {
    control->addTarget(counter, "tapped:", UIControl::touchUpInside);
    control->addTarget(counter, "down", UIControl::touchDown);
    window->touchBegan(1, {150, 120});
    EXPECT_TRUE(control->isHighlighted());
    EXPECT_EQ(counter->downs, 1);
    window->touchMoved(1, {300, 400});
    EXPECT_FALSE(control->isHighlighted());
    window->touchEnded(1, {300, 400});
    EXPECT_EQ(counter->taps, 0);
    // {190, 140} is still within the control, so moving between the two points does not cost the
    // tap.
    touch({150, 120}, {190, 140});
    EXPECT_EQ(counter->taps, 1);
    EXPECT_FALSE(control->isHighlighted());
}

TEST_F(UIControlTests, ADisabledControlSendsNothing) {
    control->addTarget(counter, "tapped:", UIControl::touchUpInside);
    control->setEnabled(false);
    touch({150, 120}, {150, 120});
    EXPECT_EQ(counter->taps, 0);
    EXPECT_EQ(control->state(), UIControl::disabled);
}

TEST_F(UIControlTests, TargetsAreHeldWeaklyAndCanBeRemoved) {
    control->addTarget(counter, "tapped:", UIControl::touchUpInside);
    std::weak_ptr<ActionCounter> watched = counter;
    // The fixture held the only strong reference, so expiry shows that addTarget took none.
    counter.reset();
    EXPECT_TRUE(watched.expired());
    touch({150, 120}, {150, 120}); // a released target is skipped
    EXPECT_TRUE(control->allTargets().empty());

    auto other = std::make_shared<ActionCounter>();
    control->addTarget(other, "tapped:", UIControl::touchUpInside);
    control->addTarget(other, "down", UIControl::touchDown);
    // The allEvents mask is narrowed by the action name: "tapped:" goes, while "down" for the same
    // target stays and still counts 1.
    control->removeTarget(other.get(), "tapped:", UIControl::allEvents);
    touch({150, 120}, {150, 120});
    EXPECT_EQ(other->taps, 0);
    EXPECT_EQ(other->downs, 1);
    // With a null target the call is not tied to one object, and it clears the "down" entry that
    // was left.
    control->removeTarget(nullptr, "", UIControl::allEvents);
    EXPECT_TRUE(control->allTargets().empty());
}

TEST_F(UIControlTests, AnActionMayReleaseTheControl) {
    // The action takes the control out of the window, dropping the last owner mid-tap.
    auto releaser = std::make_shared<ControlReleaser>();
    std::weak_ptr<UIControl> watched = control;
    releaser->held = control;
    control->addTarget(releaser, "release", UIControl::touchUpInside);
    control->addTarget(counter, "tapped:", UIControl::touchUpInside);
    // From here the window and the releaser are the control's owners, and the release action drops
    // both while the tap is being sent.
    control.reset();
    touch({150, 120}, {150, 120});
    EXPECT_EQ(counter->taps, 1); // the actions of the tap in flight still run
    counter->sender.reset();     // the counter kept the sender; nothing else does
    EXPECT_TRUE(watched.expired());
}
