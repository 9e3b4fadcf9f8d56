/*
 * Presents alerts and action sheets and checks their layout, how they close and when action
 * handlers run. Sheets are tried on two phones, where the buttons rise from the bottom edge, and
 * on a tablet, where they sit in a popover that points at its source. Tests present from the
 * fixture's root controller, tap a button or a place outside, and advance the main run loop so
 * that the closing can finish, since handlers run only after it. The sheet tests compare positions
 * in window coordinates and call layoutTree() first so that the frames are current.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

class UIAlertControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    // Declared first, so it is built before the window and controller and destroyed after them.
    testsupport::Harness harness;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
};

TEST_F(UIAlertControllerTest, HandlersRunOnceTheAlertHasClosed) {
    auto alert = std::make_shared<UIAlertController>(std::nullopt, std::string("Sure?"),
                                                     UIAlertController::Style::alert);
    std::vector<std::string> events;
    alert->addAction(std::make_shared<UIAlertAction>(std::string("Yes"), UIAlertAction::Style::defaultStyle,
                                                     [&](const std::shared_ptr<UIAlertAction>& a) {
                                                         events.push_back("yes:" + *a->title());
                                                         // Checked inside the handler: by the time it runs,
                                                         // the root no longer presents the alert, so a
                                                         // handler could present something else.
                                                         EXPECT_FALSE(root->presentedViewController());
                                                     }));
    alert->addAction(std::make_shared<UIAlertAction>(std::string("No"), UIAlertAction::Style::defaultStyle));
    root->present(alert, true);
    RunLoop::main().advance(1);
    auto yes = std::dynamic_pointer_cast<UIButton>(harness.viewWithText("Yes"));
    auto no = std::dynamic_pointer_cast<UIButton>(harness.viewWithText("No"));
    ASSERT_TRUE(yes && no);
    // With two buttons, the action added first stands on the left.
    EXPECT_LT(yes->convertPoint({0, 0}, nullptr).x, no->convertPoint({0, 0}, nullptr).x);
    EXPECT_TRUE(harness.tap(yes));
    // The tap has only started the closing, so the handler has not run yet.
    EXPECT_TRUE(events.empty());
    harness.tap(yes); // a second tap while closing changes nothing
    RunLoop::main().advance(UIViewController::crossDissolveTransitionDuration);
    // Exactly one entry, so the second tap did not queue the handler again.
    EXPECT_EQ(events, std::vector<std::string>{"yes:Yes"});
    EXPECT_FALSE(harness.viewWithText("Sure?"));
}

TEST_F(UIAlertControllerTest, AButtonWithoutHandlerOnlyCloses) {
    auto alert = std::make_shared<UIAlertController>(std::string(""), std::string("Saved"),
                                                     UIAlertController::Style::alert);
    alert->addAction(
        std::make_shared<UIAlertAction>(std::string("Okay"), UIAlertAction::Style::defaultStyle));
    root->present(alert, false);
    std::weak_ptr<UIAlertController> weak = alert;
    // With the test's own reference gone, only the presentation keeps the alert alive. The weak
    // pointer expires after closing only if the alert, its actions and its buttons do not hold
    // each other in a cycle.
    alert.reset();
    ASSERT_TRUE(harness.tap("Okay"));
    RunLoop::main().advance(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(root->presentedViewController());
}

} // namespace

namespace {

std::shared_ptr<UIAlertAction> action(const std::string& title, UIAlertAction::Style style,
                                      std::vector<std::string>* events = nullptr) {
    // Keeps the bare pointer, so the vector has to outlive the action. Null means that taps are
    // not recorded.
    return std::make_shared<UIAlertAction>(title, style, [events](const std::shared_ptr<UIAlertAction>& a) {
        if (events)
            events->push_back(*a->title());
    });
}

CGRect onScreen(const std::shared_ptr<UIView>& view) {
    // A null target means window coordinates, so views with different parents can be compared.
    return view->convertRect(view->bounds(), nullptr);
}

class ActionSheetOnPhones : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    // Picks the device by name before the window below is built, because the window takes its size
    // from the device.
    testsupport::Harness harness{GetParam()};
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
};

TEST_P(ActionSheetOnPhones, ButtonsRiseFromTheBottomWithCancelApart) {
    std::vector<std::string> events;
    auto sheet = std::make_shared<UIAlertController>(std::string("Crash test"), std::string("Run it now?"),
                                                     UIAlertController::Style::actionSheet);
    auto cancel = action("Cancel", UIAlertAction::Style::cancel, &events);
    sheet->addAction(cancel); // added first, shown last
    sheet->addAction(action("Run", UIAlertAction::Style::defaultStyle, &events));
    sheet->addAction(action("Delete", UIAlertAction::Style::destructive, &events));
    root->present(sheet, true);
    // Stops halfway through the animation to catch the sheet on its way up.
    RunLoop::main().advance(UIViewController::modalTransitionDuration / 2);
    window->layoutTree();
    // The actions keep the order in which they were added, so index 0 is Cancel although its
    // button is shown last.
    auto run = sheet->button(sheet->actions()[1]);
    auto del = sheet->button(sheet->actions()[2]);
    auto cancelButton = sheet->button(cancel);
    ASSERT_TRUE(run && del && cancelButton);
    const CGSize screen = window->bounds().size;
    // The sheet rests on the safe area, but never closer than 8 points to the edge: an inset of 0
    // gives 8, one of 34 gives 34.
    const CGFloat bottom = screen.height - std::max<CGFloat>(window->safeAreaInsets().bottom, 8);
    // The presentation frame is where the group is drawn at this moment; below the resting edge
    // means it has not arrived.
    EXPECT_GT(cancelButton->superview()->presentationFrame().maxY(), bottom + 1); // still rising
    RunLoop::main().advance(1);
    window->layoutTree();
    const CGRect r = onScreen(run), d = onScreen(del), c = onScreen(cancelButton);
    for (const CGRect& b : {r, d, c}) {
        EXPECT_EQ(b.minX(), 8);
        // 8 points are left free on either side, so a screen 390 wide gives buttons of 374.
        EXPECT_EQ(b.width(), screen.width - 16);
        EXPECT_EQ(b.height(), UIAlertController::sheetButtonHeight);
    }
    // Run and Delete touch because they share a group.
    EXPECT_EQ(d.minY(), r.maxY());
    EXPECT_EQ(c.minY() - d.maxY(), 8); // the cancel button stands in a group of its own
    EXPECT_EQ(c.maxY(), bottom);
    EXPECT_NE(cancelButton->superview(), run->superview());
    EXPECT_EQ(cancelButton->titleLabel()->font()->weight(), UIFont::Weight::semibold);
    auto title = harness.viewWithText("Crash test");
    ASSERT_TRUE(title);
    EXPECT_LT(onScreen(title).maxY(), r.minY());
    // A tap above the sheet is its cancel action.
    window->touchBegan(1, {screen.width / 2, 60});
    window->touchEnded(1, {screen.width / 2, 60});
    RunLoop::main().advance(1);
    // The cancel handler ran although its button was not touched, and no other handler did.
    EXPECT_EQ(events, std::vector<std::string>{"Cancel"});
    EXPECT_FALSE(root->presentedViewController());
}

INSTANTIATE_TEST_SUITE_P(Phones, ActionSheetOnPhones, ::testing::Values("iphone-se", "iphone-13"));

class ActionSheetOnTablets : public ::testing::Test {
protected:
    void SetUp() override {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        source->setFrame({100, 200, 80, 40});
        root->view()->addSubview(source);
    }
    // Only builds the sheet. The caller still has to set the popover's source and then present it.
    std::shared_ptr<UIAlertController> present(std::vector<std::string>* events) {
        auto sheet = std::make_shared<UIAlertController>(std::nullopt, std::string("Share the game"),
                                                         UIAlertController::Style::actionSheet);
        sheet->addAction(action("Copy", UIAlertAction::Style::defaultStyle, events));
        sheet->addAction(action("Cancel", UIAlertAction::Style::cancel, events));
        return sheet;
    }
    testsupport::Harness harness{"ipad-pro-12.9"};
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::shared_ptr<UIView> source = std::make_shared<UIView>();
};

TEST_F(ActionSheetOnTablets, APopoverPointsAtItsSourceViewAndRectangle) {
    struct Case {
        const char* name;
        std::optional<CGRect> rect; // in the source view; none: its bounds
        bool onRoot;
        UIPopoverArrowDirection direction;
    };
    const CGSize screen = window->bounds().size;
    // A rectangle without size is a single point, so its top and bottom edges are the same and the
    // arrow tip lands right on it.
    const CGRect middle{screen.width / 2, screen.height / 2, 0, 0};
    // The first two have room below the source, so the popover hangs under it with the arrow
    // pointing up. The third starts 40 points above the bottom edge, so the popover has to go
    // above it and point down.
    for (const auto& c : {Case{"source view", std::nullopt, false, UIPopoverArrowDirection::up},
                          Case{"centre of the screen", middle, true, UIPopoverArrowDirection::up},
                          Case{"near the bottom", CGRect{300, screen.height - 40, 20, 20}, true,
                               UIPopoverArrowDirection::down}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> events;
        // Each round needs a new sheet, and the closing at the end of the round frees the root to
        // present the next one.
        auto sheet = present(&events);
        auto popover = sheet->popoverPresentationController();
        ASSERT_TRUE(popover);
        // The source is set before presenting, so that the popover has its anchor when it is
        // placed.
        popover->setSourceView(c.onRoot ? root->view() : source);
        if (c.rect)
            popover->setSourceRect(*c.rect);
        root->present(sheet, true);
        RunLoop::main().advance(1);
        window->layoutTree();
        // A rectangle on the root view is used as it is, which holds as long as that view starts
        // at the window's origin. The source view's own bounds are converted.
        const CGRect anchor = c.onRoot ? *c.rect : onScreen(source);
        auto copy = sheet->button(sheet->actions()[0]);
        ASSERT_TRUE(copy);
        EXPECT_FALSE(sheet->button(sheet->actions()[1])); // no cancel button in a popover
        EXPECT_FALSE(harness.viewWithText("Cancel"));
        // The button's parent is the popover's body, without the arrow.
        const CGRect body = onScreen(copy->superview());
        EXPECT_EQ(body.width(), UIAlertController::popoverWidth);
        std::shared_ptr<UIPopoverArrowView> arrow;
        // The arrow is a direct child of the sheet's view and is told from the body by its type.
        for (const auto& sub : sheet->view()->subviews())
            if (auto found = std::dynamic_pointer_cast<UIPopoverArrowView>(sub))
                arrow = found;
        ASSERT_TRUE(arrow);
        EXPECT_EQ(arrow->direction(), c.direction);
        const CGRect tip = onScreen(arrow);
        // Half a point of slack for rounding sideways; the vertical edges below must match
        // exactly.
        EXPECT_NEAR(tip.midX(), anchor.midX(), 0.5);
        if (c.direction == UIPopoverArrowDirection::up) {
            EXPECT_EQ(tip.minY(), anchor.maxY());
            // The arrow fills the gap between source and body, so the body starts one arrow length
            // past the anchor's edge.
            EXPECT_EQ(body.minY(), anchor.maxY() + UIPopoverPresentationController::arrowLength);
        } else {
            EXPECT_EQ(tip.maxY(), anchor.minY());
            EXPECT_EQ(body.maxY(), anchor.minY() - UIPopoverPresentationController::arrowLength);
        }
        // A tap outside the popover stands for the cancel action.
        window->touchBegan(1, {screen.width - 5, screen.height / 2 - 300});
        // The point, 5 from the right edge and 300 above the middle, has to lie outside the
        // popover in all three cases.
        window->touchEnded(1, {screen.width - 5, screen.height / 2 - 300});
        RunLoop::main().advance(1);
        // The cancel action has no button here but still gets its handler call.
        EXPECT_EQ(events, std::vector<std::string>{"Cancel"});
        EXPECT_FALSE(root->presentedViewController());
    }
}

} // namespace
