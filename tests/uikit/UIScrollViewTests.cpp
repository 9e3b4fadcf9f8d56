#include "platform/foundation/RunLoop.h"
#include "platform/uikit/ScrollPhysics.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

class PressCounter : public NSObject {
    ZB_OBJECT(PressCounter)
public:
    void pressed(const ObjectPtr&) { ++presses; }
    int presses = 0;
};

ZB_REGISTER_CLASS(PressCounter, NSObject) {
    c.method("pressed:", &PressCounter::pressed);
}

namespace {

class ScrollRecorder : public UIScrollViewDelegate {
public:
    int scrolls = 0;
    std::vector<std::string> events;
    void scrollViewDidScroll(UIScrollView&) override { ++scrolls; }
    void scrollViewWillBeginDragging(UIScrollView&) override { events.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override {
        events.push_back(decelerate ? "didEndDragging decelerating" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(UIScrollView&) override {
        events.push_back("willBeginDecelerating");
    }
    void scrollViewDidEndDecelerating(UIScrollView&) override { events.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override { events.push_back("didEndAnimation"); }
};

// The time constant of a deceleration at `rate` per millisecond.
double tau(double rate) {
    return -0.001 / std::log(rate);
}

class UIScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scroll->setScrollDelegate(recorder);
        scroll->setContentSize({300, 5000});
        window->addSubview(scroll);
        window->makeKeyAndVisible();
    }
    CGFloat y() const { return scroll->contentOffset().y; }
    // Nothing left on the run loop: no frame will be drawn until something happens.
    bool atRest() const { return !RunLoop::main().nextDeadline().has_value(); }

    testsupport::Harness harness;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<UIScrollView> scroll = std::make_shared<UIScrollView>(CGRect{0, 0, 300, 400});
    std::shared_ptr<ScrollRecorder> recorder = std::make_shared<ScrollRecorder>();
};

} // namespace

TEST_F(UIScrollViewTest, OffsetsStayWithinTheContentAndItsInsets) {
    scroll->setContentInset({10, 0, 20, 0});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, -10}));
    scroll->scrollBy(0, 5000);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 4620}));
    EXPECT_EQ(scroll->bounds().origin, (CGPoint{0, 4620}));
    scroll->scrollBy(0, -5000);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, -10}));
    EXPECT_EQ(recorder->scrolls, 3);
    scroll->setScrollEnabled(false);
    scroll->scrollBy(0, 100);
    EXPECT_EQ(y(), -10);
    // A bar's inset adds to the content's own, and the content keeps its place at the top.
    scroll->setBarContentInset({100, 0, 0, 0});
    EXPECT_EQ(scroll->adjustedContentInset().top, 110);
    EXPECT_EQ(y(), -110);
}

TEST_F(UIScrollViewTest, ASlowDragMovesTheContentWithTheFingerAndLeavesItStill) {
    harness.drag({100, 300}, {100, 200}, 5, 1.0);
    EXPECT_EQ(y(), 100);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FALSE(scroll->isDecelerating());
    harness.advance(1);
    EXPECT_EQ(y(), 100);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"willBeginDragging", "didEndDragging"}));
}

TEST_F(UIScrollViewTest, AQuickDragLeavesTheContentDeceleratingUntilItStops) {
    // 200 points in a tenth of a second: 2000 points a second when the finger lifts.
    harness.drag({100, 300}, {100, 100}, 5, 0.1);
    ASSERT_EQ(y(), 200);
    EXPECT_TRUE(scroll->isDecelerating());
    const double k = tau(platform::scroll::normalDecelerationRate);
    double elapsed = 0;
    CGFloat last = y(), lastStep = 1e9;
    for (double at : {0.25, 0.5, 0.75, 1.0, 1.25}) {
        harness.advance(at - elapsed);
        elapsed = at;
        EXPECT_NEAR(y(), 200 + 2000 * k * (1 - std::exp(-at / k)), 0.01) << "at " << at << " s";
        // Slower and slower, never back.
        EXPECT_GT(y(), last);
        EXPECT_LT(y() - last, lastStep);
        lastStep = y() - last;
        last = y();
    }
    harness.advance(5);
    EXPECT_NEAR(y(), 200 + 2000 * k, 0.5);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"willBeginDragging", "didEndDragging decelerating",
                                                          "willBeginDecelerating", "didEndDecelerating"}));
    EXPECT_TRUE(atRest());
}

TEST_F(UIScrollViewTest, ATouchStopsMovingContentWhereItIs) {
    harness.drag({100, 300}, {100, 100}, 5, 0.1);
    harness.advance(0.25);
    const CGFloat caught = y();
    window->touchBegan(9, {100, 200});
    EXPECT_TRUE(scroll->isDragging()); // so that a table takes the touch for no tap
    window->touchEnded(9, {100, 200});
    harness.advance(1);
    EXPECT_EQ(y(), caught);
}

TEST_F(UIScrollViewTest, AWheelStepGlidesByTheStepAndStepsAddUp) {
    scroll->scrollByWheel(0, 40);
    EXPECT_EQ(y(), 0);
    harness.advance(0.1);
    const double k = tau(platform::scroll::fastDecelerationRate);
    EXPECT_NEAR(y(), 40 * (1 - std::exp(-0.1 / k)), 0.01);
    scroll->scrollByWheel(0, 40);
    harness.advance(1);
    EXPECT_EQ(y(), 80);
    EXPECT_EQ(recorder->events, std::vector<std::string>{});
    // Never past the end.
    scroll->scrollByWheel(0, 100000);
    harness.advance(2);
    EXPECT_EQ(y(), 4600);
    EXPECT_TRUE(atRest());
}

TEST_F(UIScrollViewTest, DraggingPastTheTopRubberBandsWhereItMayBounceAndSpringsBack) {
    struct Case {
        const char* name;
        bool bounces;
        CGFloat contentHeight;
        bool alwaysBounceVertical;
        bool rubberBands;
    };
    for (const auto& c :
         {Case{"long content", true, 5000, false, true}, Case{"bounces off", false, 5000, true, false},
          Case{"short content", true, 100, false, false},
          Case{"short content that always bounces", true, 100, true, true}}) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({0, 0});
        scroll->setBounces(c.bounces);
        scroll->setContentSize({300, c.contentHeight});
        scroll->setAlwaysBounceVertical(c.alwaysBounceVertical);
        // Held still at the end, so no speed is left when the finger lifts.
        harness.drag({100, 100}, {100, 300}, 5, 1.0);
        if (!c.rubberBands) {
            EXPECT_EQ(y(), 0);
            // Short content has no indicator to fade, so nothing is left to draw at once.
            EXPECT_EQ(atRest(), c.contentHeight < 400);
            harness.advance(1);
            EXPECT_TRUE(atRest());
            continue;
        }
        // 200 points of finger show as less, the platform's rubber band.
        EXPECT_NEAR(y(), -platform::scroll::rubberBand(200, 400), 1e-9);
        EXPECT_LT(y(), -50);
        CGFloat last = y();
        for (int frame = 0; frame < 30; ++frame) {
            harness.advance(1.0 / 60);
            EXPECT_GE(y(), last);
            EXPECT_LE(y(), 0);
            last = y();
        }
        harness.advance(1);
        EXPECT_EQ(y(), 0);
        EXPECT_TRUE(atRest());
    }
}

TEST_F(UIScrollViewTest, MomentumIntoTheEndBouncesOffItOnlyWhereItBounces) {
    for (bool bounces : {true, false}) {
        SCOPED_TRACE(bounces ? "bounces" : "no bounce");
        scroll->setContentSize({300, 1000});
        scroll->setContentOffset({0, 0});
        scroll->setBounces(bounces);
        harness.drag({100, 300}, {100, 150}, 5, 0.05); // 3000 points a second
        CGFloat furthest = y();
        for (int frame = 0; frame < 240; ++frame) {
            harness.advance(1.0 / 60);
            furthest = std::max(furthest, y());
        }
        if (bounces)
            EXPECT_GT(furthest, 620);
        else
            EXPECT_EQ(furthest, 600);
        EXPECT_EQ(y(), 600);
        harness.advance(1);
        EXPECT_TRUE(atRest());
    }
}

TEST_F(UIScrollViewTest, IndicatorsShowWhileScrollingAndFadeAfterwards) {
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 0);
    window->touchBegan(1, {100, 300});
    window->touchMoved(1, {100, 200});
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 1);
    ASSERT_TRUE(scroll->verticalScrollIndicatorFrame());
    EXPECT_FALSE(scroll->horizontalScrollIndicatorFrame()); // the content is no wider than the view
    // At the right edge, in the visible part of the content, as long as the visible share.
    const CGRect indicator = *scroll->verticalScrollIndicatorFrame();
    EXPECT_EQ(indicator.maxX(), 297);
    EXPECT_GE(indicator.minY(), y());
    EXPECT_LE(indicator.maxY(), y() + 400);
    EXPECT_EQ(indicator.height(), 36); // (400 - 6) x 400 / 5000 is shorter than the shortest
    harness.advance(2);                // held: they stay
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 1);
    window->touchEnded(1, {100, 200});
    harness.advance(UIScrollView::indicatorHoldDuration);
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 1);
    harness.advance(UIScrollView::indicatorFadeDuration / 2);
    EXPECT_GT(scroll->scrollIndicatorAlpha(), 0.3);
    EXPECT_LT(scroll->scrollIndicatorAlpha(), 0.7);
    harness.advance(UIScrollView::indicatorFadeDuration / 2 + 0.02);
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 0);
    EXPECT_TRUE(atRest());
    // At the end of the content, the indicator is at the end of the view.
    scroll->setContentOffset({0, 4600});
    EXPECT_EQ(scroll->verticalScrollIndicatorFrame()->maxY(), 4600 + 400 - 3);
}

TEST_F(UIScrollViewTest, AnAnimatedOffsetEasesToItsTargetAndReports) {
    scroll->setContentOffset({0, 500}, true);
    EXPECT_EQ(y(), 0);
    harness.advance(UIScrollView::contentOffsetAnimationDuration / 2);
    EXPECT_NEAR(y(), 250, 1e-6);
    EXPECT_TRUE(recorder->events.empty());
    harness.advance(UIScrollView::contentOffsetAnimationDuration / 2);
    EXPECT_EQ(y(), 500);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"didEndAnimation"});
    harness.advance(1);
    EXPECT_TRUE(atRest());
    // Without animation it lands at once, and nothing is reported.
    scroll->setContentOffset({0, 100}, false);
    EXPECT_EQ(y(), 100);
    EXPECT_EQ(recorder->events.size(), 1u);
}

TEST_F(UIScrollViewTest, ADragThatBeginsOnAControlScrollsTheContentInsteadOfPressingIt) {
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::system);
    button->setFrame({50, 250, 200, 100});
    auto counter = std::make_shared<PressCounter>();
    button->addTarget(counter, "pressed:", UIControl::touchUpInside);
    scroll->addSubview(button);
    // A tap presses it and leaves the content alone.
    window->touchBegan(1, {150, 300});
    window->touchEnded(1, {150, 300});
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(y(), 0);
    // A drag from it moves the content with the finger, and then on by itself.
    harness.drag({150, 300}, {150, 200}, 5, 0.1);
    EXPECT_EQ(y(), 100);
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"willBeginDragging", "didEndDragging decelerating",
                                                          "willBeginDecelerating"}));
    harness.advance(0.25);
    const CGFloat moving = y();
    EXPECT_GT(moving, 200);
    // A touch on it while the content moves stops the content, and presses nothing.
    const CGPoint onButton = button->convertPoint({100, 50}, nullptr);
    window->touchBegan(2, onButton);
    window->touchEnded(2, onButton);
    EXPECT_EQ(counter->presses, 1);
    harness.advance(1);
    EXPECT_EQ(y(), moving);
}

TEST_F(UIScrollViewTest, AFieldBeingEditedKeepsItsDragsToSelectItsText) {
    auto field = std::make_shared<UITextField>(CGRect{20, 250, 260, 40});
    field->setText("a few words to select");
    scroll->addSubview(field);
    // Not being edited, a drag across it scrolls like any other.
    harness.drag({100, 270}, {100, 170}, 5, 1.0);
    EXPECT_EQ(y(), 100);
    scroll->setContentOffset({0, 0});
    ASSERT_TRUE(field->becomeFirstResponder());
    harness.drag({40, 270}, {200, 262}, 5, 1.0);
    EXPECT_EQ(y(), 0);
    EXPECT_GT(field->selectedRange().length, 0u);
}
