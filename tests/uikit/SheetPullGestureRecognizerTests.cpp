/*
 * Sends touches to a presented sheet and checks when a pull moves it, closes it or leaves it
 * alone. The fixture presents the sheet without animation, notes its resting top and clears the
 * log, so later log entries come from the test's own actions. Tests then drag, advance the harness
 * to let animations run, and look at the sheet's shown top, its transform and whether it is still
 * presented. The last two put a scroll view into the sheet, where content and sheet compete for
 * the same drag.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/SheetPullGestureRecognizer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingViewController.h"

#include <gtest/gtest.h>

namespace {

class SheetPullTest : public ::testing::Test {
protected:
    void SetUp() override {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        root->present(sheet, false);
        ASSERT_EQ(root->presentedViewController(), sheet);
        // The resting top is measured in window coordinates rather than assumed, and the tests
        // state their expectations relative to it.
        top = sheet->view()->convertRect(sheet->view()->bounds(), nullptr).minY();
        log->clear();
    }
    // Where the sheet shows now, as drawn.
    CGFloat shownTop() const {
        // A pull moves the sheet through its transform, so the vertical shift is added to the
        // frame's top. The presentation values are used so that the sheet can be followed in the
        // middle of an animation.
        return sheet->view()->presentationFrame().minY() + sheet->view()->presentationTransform().ty;
    }
    bool closed() const { return root->presentedViewController() == nullptr; }

    testsupport::Harness harness;
    testsupport::EventLog log = testsupport::makeLog();
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::shared_ptr<RecordingViewController> sheet = std::make_shared<RecordingViewController>("Sheet", log);
    CGFloat top = 0;
};

} // namespace

TEST_F(SheetPullTest, ASheetPulledFarEnoughDownSlidesAwayFromWhereItWasLetGo) {
    // Not far enough: it springs back and stays.
    harness.drag({200, 300}, {200, 400});
    // After a pull of 100 points the sheet must still show near the finger, with 10 points of
    // leeway, before any time has passed.
    EXPECT_GT(shownTop(), top + 90);
    harness.advance(1);
    EXPECT_FALSE(closed());
    EXPECT_EQ(shownTop(), top);
    harness.drag({200, 300}, {200, 500});
    // Never back above the 200 points it was pulled, and always on its way down.
    CGFloat last = top + 200 - 0.5;
    for (int step = 0; step < 8; ++step) {
        EXPECT_GE(shownTop(), last) << "at step " << step;
        last = shownTop();
        harness.advance(0.05);
    }
    harness.advance(1);
    ASSERT_TRUE(closed());
    EXPECT_EQ(*log, (std::vector<std::string>{"Sheet.willDisappear", "Sheet.didDisappear"}));
    // Shown again, it stands in its usual place.
    root->present(sheet, false);
    EXPECT_TRUE(sheet->view()->transform().isIdentity());
    EXPECT_DOUBLE_EQ(sheet->view()->convertRect(sheet->view()->bounds(), nullptr).minY(), top);
}

TEST_F(SheetPullTest, ASheetThatMayNotGoSpringsBackOrStays) {
    struct Case {
        const char* name;
        bool modal;
        // Each touch starts at (200, 300) and moves in two steps, so the first decides whether the
        // pull begins and the second where it ends.
        CGPoint via, to;
        bool follows; // the sheet moves with the finger before it is let go
    };
    for (const auto& c : {Case{"not far enough", false, {200, 340}, {200, 380}, true},
                          Case{"modal in presentation", true, {200, 500}, {200, 700}, false},
                          Case{"down, then far sideways", false, {200, 340}, {390, 430}, true},
                          Case{"upwards", false, {200, 200}, {200, 100}, false}}) {
        SCOPED_TRACE(c.name);
        sheet->setModalInPresentation(c.modal);
        int id = 42;
        window->touchBegan(id, {200, 300});
        window->touchMoved(id, c.via);
        window->touchMoved(id, c.to);
        EXPECT_EQ(sheet->view()->transform().ty > 0, c.follows);
        window->touchEnded(id, c.to);
        // Halfway through the spring the sheet must be between rest and the point of release: for
        // the first case, more than 1 and less than 80 points below its top.
        harness.advance(SheetPullGestureRecognizer::springBackDuration / 2);
        if (c.follows) {
            EXPECT_GT(shownTop(), top + 1); // on its way back
            EXPECT_LT(shownTop(), top + c.to.y - 300);
        }
        harness.advance(1);
        EXPECT_FALSE(closed());
        EXPECT_TRUE(sheet->view()->transform().isIdentity());
        EXPECT_EQ(shownTop(), top);
        // A pull that comes to nothing must not tell the controller that it is disappearing.
        EXPECT_TRUE(log->empty());
    }
}

TEST_F(SheetPullTest, ScrolledContentScrollsBackBeforeTheSheetMoves) {
    auto scroll = std::make_shared<UIScrollView>(sheet->view()->bounds());
    scroll->setContentSize({sheet->view()->bounds().width(), 3000});
    sheet->view()->addSubview(scroll);
    scroll->setContentOffset({0, 300});
    // The content is scrolled by 300, so it can take up the whole 200 points of the drag, which
    // leaves an offset of 100 and nothing for the sheet.
    harness.drag({200, 300}, {200, 500}, 5, 1.0);
    EXPECT_EQ(scroll->contentOffset().y, 100);
    harness.advance(1);
    EXPECT_FALSE(closed());
    // At its top the content stays put, and the pull takes the sheet instead, even from a
    // control in the content.
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::system);
    button->setFrame({100, 200, 200, 100});
    scroll->addSubview(button);
    scroll->setContentOffset({0, 0});
    // Touches are given in window coordinates, and the button moves with the content, so its point
    // is converted after the offset has been reset.
    const CGPoint onButton = button->convertPoint({100, 50}, nullptr);
    harness.drag(onButton, {onButton.x, onButton.y + 200}, 5, 1.0);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    harness.advance(1);
    EXPECT_TRUE(closed());
}

TEST_F(SheetPullTest, AnUpwardDragFromAControlInTheContentScrollsIt) {
    auto scroll = std::make_shared<UIScrollView>(sheet->view()->bounds());
    scroll->setContentSize({sheet->view()->bounds().width(), 3000});
    sheet->view()->addSubview(scroll);
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::system);
    button->setFrame({100, 300, 200, 100});
    scroll->addSubview(button);
    const CGPoint onButton = button->convertPoint({100, 50}, nullptr);
    // A tremble downwards first does not hand the drag to the sheet.
    window->touchBegan(7, onButton);
    window->touchMoved(7, {onButton.x, onButton.y + 3});
    for (int step = 1; step <= 5; ++step) {
        harness.advance(0.2);
        // Positions count from the first touch, not from the tremble, so the five steps end 150
        // points above the start.
        window->touchMoved(7, {onButton.x, onButton.y - 30 * step});
    }
    window->touchEnded(7, {onButton.x, onButton.y - 150});
    // The offset equals the finger's full way, with nothing lost to the tremble or to recognising
    // the drag. It is read before more time passes, so no further scrolling after the release is
    // included.
    EXPECT_EQ(scroll->contentOffset().y, 150);
    EXPECT_EQ(shownTop(), top);
    EXPECT_FALSE(closed());
}
