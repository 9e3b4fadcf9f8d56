/*
 * Checks view animation against a run loop clock that the tests move by hand. Setting a property
 * inside an animate block changes the model value at once, while the presentation value travels
 * there as time advances. Completions are collected in a list of flags, so tests can see both when
 * each one ran and whether it reported finished. Times are cumulative within a test, and several
 * tests stop just short of an end to prove that the completion waits for it.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

class UIViewAnimatorTest : public ::testing::Test {
protected:
    testsupport::Harness harness;
    std::shared_ptr<UIView> view = std::make_shared<UIView>(CGRect{0, 0, 100, 100});
    std::vector<bool> finished;
    // Builds a completion that appends its flag to finished. It captures the fixture by pointer,
    // so it may run only while the test object is alive.
    UIView::Completion record() {
        return [this](bool f) { finished.push_back(f); };
    }
};

TEST_F(UIViewAnimatorTest, ModelChangesAtOnceWhileThePresentationMovesWithTheClock) {
    UIView::animate(
        1.0, 0, UIViewAnimationOptions::curveLinear,
        [&] {
            view->setAlpha(0);
            view->setFrame({100, 0, 100, 100});
        },
        record());
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->presentationAlpha(), 1);
    EXPECT_TRUE(UIView::isAnimating());
    RunLoop::main().advance(0.25);
    // A quarter of the way from 1 to 0 leaves 0.75, and the frame has moved 25 of its 100 points.
    EXPECT_DOUBLE_EQ(view->presentationAlpha(), 0.75);
    EXPECT_DOUBLE_EQ(view->presentationFrame().origin.x, 25);
    // Brings the clock to 0.99 of 1 second, where the completion must still be waiting.
    RunLoop::main().advance(0.74);
    EXPECT_TRUE(finished.empty());
    RunLoop::main().advance(0.01);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(view->presentationFrame(), view->frame());
    EXPECT_FALSE(UIView::isAnimating());
}

TEST_F(UIViewAnimatorTest, TheDefaultCurveEasesInAndOutAndEndsExactly) {
    UIView::animate(
        0.3, [&] { view->setTransform(CGAffineTransform::makeScale(0.01, 0.01)); }, record());
    RunLoop::main().advance(0.15);
    // The scale goes from 1 to 0.01, so its midpoint is (1 + 0.01) / 2 = 0.505.
    EXPECT_NEAR(view->presentationTransform().a, 0.505,
                1e-6); // halfway in time is halfway on a symmetric curve
    RunLoop::main().advance(0.05);
    // At 0.2 of 0.3 seconds a linear curve would have covered about 0.67 of the way. A smaller
    // scale than that means more of the way is already done.
    EXPECT_LT(view->presentationTransform().a, 1 - (1 - 0.01) * 0.67); // faster than linear in the middle
    RunLoop::main().advance(0.1);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(view->presentationTransform(), CGAffineTransform::makeScale(0.01, 0.01));
}

TEST_F(UIViewAnimatorTest, ADelayHoldsTheOldValueAndPostponesTheCompletion) {
    UIView::animate(
        0.5, 1.0, UIViewAnimationOptions::curveLinear, [&] { view->setAlpha(0); }, record());
    RunLoop::main().advance(0.9);
    EXPECT_EQ(view->presentationAlpha(), 1);
    // The clock reads 1.25: the 1 second delay is over and 0.25 of the 0.5 second duration has
    // passed, so alpha is halfway.
    RunLoop::main().advance(0.35);
    EXPECT_DOUBLE_EQ(view->presentationAlpha(), 0.5);
    // Reaches 1.49, just before delay and duration together end at 1.5.
    RunLoop::main().advance(0.24);
    EXPECT_TRUE(finished.empty());
    RunLoop::main().advance(0.01);
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(UIViewAnimatorTest, DisabledAnimationsLandAtOnceAndCompleteOnTheNextTurn) {
    UIView::setAnimationsEnabled(false);
    UIView::animate(
        1.0, [&] { view->setAlpha(0); }, record());
    EXPECT_EQ(view->presentationAlpha(), 0);
    EXPECT_TRUE(finished.empty());
    // Advancing by zero runs a turn of the loop without moving the clock. The completion arrives
    // there, not inside the animate call.
    RunLoop::main().advance(0);
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(UIViewAnimatorTest, AnAnimationThatChangesNothingCompletesOnTheNextTurn) {
    // Alpha is already 1, so there is nothing to animate, and the completion doesn't wait for the
    // 1 second duration.
    UIView::animate(
        1.0, [&] { view->setAlpha(1); }, record());
    RunLoop::main().advance(0);
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(UIViewAnimatorTest, RemovedAnimationsReportNotFinished) {
    UIView::animate(
        1.0, [&] { view->setAlpha(0); }, record());
    RunLoop::main().advance(0.5);
    // Removal drops the presentation to the model value, 0, and the completion gets false on the
    // next turn.
    view->layer().removeAllAnimations();
    RunLoop::main().advance(0);
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(view->presentationAlpha(), 0);
    // Runs past the original end to show that the completion isn't called a second time.
    RunLoop::main().advance(1);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(UIViewAnimatorTest, ALaterAnimationStartsWhereTheEarlierHadGot) {
    UIView::animate(
        1.0, 0, UIViewAnimationOptions::curveLinear, [&] { view->setAlpha(0); }, record());
    RunLoop::main().advance(0.5);
    // Starts from the 0.5 now on screen, not from the model's 0, so there is no jump. Half its
    // duration later, alpha is 0.5 + 0.5 × 0.5 = 0.75.
    UIView::animate(
        1.0, 0, UIViewAnimationOptions::curveLinear, [&] { view->setAlpha(1); }, record());
    EXPECT_DOUBLE_EQ(view->presentationAlpha(), 0.5);
    RunLoop::main().advance(0.5);
    EXPECT_DOUBLE_EQ(view->presentationAlpha(), 0.75);
    EXPECT_EQ(finished, std::vector<bool>{true}); // the first still reports at its own end
    // The clock reaches 1.5, the end of the second animation, which began at 0.5.
    RunLoop::main().advance(0.5);
    EXPECT_EQ(finished, (std::vector<bool>{true, true}));
}

TEST_F(UIViewAnimatorTest, BackgroundColoursBlendByComponents) {
    // Set outside an animate block, so black is the fixed starting colour of the blend that
    // follows.
    view->setBackgroundColor(std::make_shared<UIColor>(0, 0, 0, 1));
    UIView::animate(1.0, 0, UIViewAnimationOptions::curveLinear,
                    [&] { view->setBackgroundColor(std::make_shared<UIColor>(1, 0.5, 0, 1)); });
    RunLoop::main().advance(0.5);
    auto color = view->presentationBackgroundColor();
    ASSERT_TRUE(color);
    EXPECT_DOUBLE_EQ(color->redComponent(), 0.5);
    EXPECT_DOUBLE_EQ(color->greenComponent(), 0.25);
}

TEST_F(UIViewAnimatorTest, ACrossDissolveLastsItsDurationExactlyAndAppliesItsChangesAtOnce) {
    auto child = std::make_shared<UIView>();
    // Kept so the test can check for a rise of exactly one, whatever the starting number is.
    std::uint64_t generation = view->crossDissolveGeneration();
    UIView::transition(
        view, 0.6, UIViewAnimationOptions::transitionCrossDissolve,
        [&] {
            view->addSubview(child);
            child->setAlpha(0.5);
        },
        record());
    EXPECT_EQ(view->crossDissolveGeneration(), generation + 1);
    EXPECT_EQ(child->presentationAlpha(), 0.5); // no implicit animation inside a transition
    RunLoop::main().advance(0.3);
    ASSERT_TRUE(view->crossDissolveProgress());
    EXPECT_NEAR(*view->crossDissolveProgress(), 0.5, 1e-9);
    // Stops at 0.599 of 0.6 seconds, so the final 0.001 step alone triggers the completion.
    RunLoop::main().advance(0.299);
    EXPECT_TRUE(finished.empty());
    RunLoop::main().advance(0.001);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_FALSE(view->crossDissolveProgress());
    EXPECT_FALSE(UIView::isAnimating());
}

TEST_F(UIViewAnimatorTest, ChangesMarkTheScreenForRedrawAndNothingElseDoes) {
    // Settles layout and clears both the screen and the view flags, so a later mark can only come
    // from the calls below. Assigning the frame and alpha they already have must leave the screen
    // unmarked.
    view->layoutIfNeeded();
    UIView::markScreenDrawn();
    view->clearNeedsDisplay();
    view->setFrame(view->frame());
    view->setAlpha(view->alpha());
    EXPECT_FALSE(UIView::screenNeedsRedraw());
    // A change made directly on the layer has to mark the view that owns it as well as the screen.
    view->layer().setCornerRadius(4);
    EXPECT_TRUE(UIView::screenNeedsRedraw());
    EXPECT_TRUE(view->needsDisplay());
}

} // namespace
