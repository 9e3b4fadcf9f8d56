/*
 * Covers free functions that create a controller from its interface file, find the controller on
 * top, and show alerts with one or two buttons. Alert tests present from a controller in a visible
 * window, read the alert back through presentedViewController, and tap its buttons by title. Time
 * is advanced between these steps because a presentation or dismissal must be over before the next
 * one starts. The popover anchor depends on the device, so it is checked on a phone and on a
 * tablet.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"
#include "ui/ScreenHelpers.h"

#include <gtest/gtest.h>

// The class name is itself the test data: instantiateFromNib derives the file name from it.
class HelperSampleVC : public UIViewController {
    ZB_OBJECT(HelperSampleVC)
public:
    using UIViewController::UIViewController;
    // Inheriting constructors does not bring in the base's default constructor, so it is declared
    // separately.
    HelperSampleVC() = default;
};

ZB_REGISTER_CLASS(HelperSampleVC, UIViewController) {}

namespace {

class ScreenHelpersTest : public ::testing::Test {
protected:
    void show(const std::shared_ptr<UIViewController>& root) {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    // Null means either that nothing is presented or that something other than an alert is, so
    // callers assert on the result before using it.
    std::shared_ptr<UIAlertController> shownAlert(UIViewController& presenter) {
        return std::dynamic_pointer_cast<UIAlertController>(presenter.presentedViewController());
    }
    testsupport::Harness harness;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};

TEST_F(ScreenHelpersTest, InstantiateFromNibNamesTheFileAfterTheClassAndLoadsNothingYet) {
    auto vc = instantiateFromNib<HelperSampleVC>();
    EXPECT_EQ(vc->nibName(), "HelperSampleVC");
    EXPECT_EQ(vc->nibBundle(), &Bundle::main());
    // Naming the file must not read it: the view is still unloaded and the console has no message.
    EXPECT_FALSE(vc->isViewLoaded());
    EXPECT_TRUE(harness.consoleLines().empty());
}

TEST_F(ScreenHelpersTest, TopViewControllerFollowsStacksTabsAndPresentations) {
    EXPECT_FALSE(topViewController(nullptr));
    auto plain = std::make_shared<UIViewController>();
    EXPECT_EQ(topViewController(plain), plain);
    // A navigation controller with an empty stack gives null, not the navigation controller
    // itself.
    EXPECT_FALSE(topViewController(std::make_shared<UINavigationController>()));

    auto top = std::make_shared<UIViewController>();
    auto nav = std::make_shared<UINavigationController>(top);
    show(nav);
    auto inner = std::make_shared<UIViewController>();
    top->present(std::make_shared<UINavigationController>(inner), false);
    // The search has to cross a stack, a presentation and another stack: nav holds top, top
    // presents a second navigation controller, and that one holds inner.
    EXPECT_EQ(topViewController(nav), inner);

    auto tabs = std::make_shared<UITabBarController>();
    auto selected = std::make_shared<UIViewController>();
    tabs->setViewControllers({selected, std::make_shared<UIViewController>()});
    // No tab was selected explicitly, so the first one counts as selected.
    EXPECT_EQ(topViewController(tabs), selected);
}

TEST_F(ScreenHelpersTest, AOneButtonAlertClosesOnItsButtonAndDoesNothingElse) {
    auto presenter = std::make_shared<UIViewController>();
    show(presenter);
    // An empty title is passed on as an empty string; the two-button test passes std::nullopt and
    // gets no title at all.
    showAlert(*presenter, std::string(""), std::string("Please enter a word"), "Okay");
    auto alert = shownAlert(*presenter);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), "");
    EXPECT_EQ(alert->preferredStyle(), UIAlertController::Style::alert);
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->style(), UIAlertAction::Style::defaultStyle);
    EXPECT_FALSE(alert->popoverPresentationController()); // no anchor on a phone
    // Lets the presentation finish before the tap; the second wait does the same for the
    // dismissal, after which the presenter is free again.
    RunLoop::main().advance(1);
    ASSERT_TRUE(harness.tap("Okay"));
    RunLoop::main().advance(1);
    EXPECT_FALSE(presenter->presentedViewController());
}

TEST_F(ScreenHelpersTest, ATwoButtonAlertKeepsItsOrderAndRunsOnlyTheTappedHandler) {
    auto presenter = std::make_shared<UIViewController>();
    show(presenter);
    std::vector<std::string> ran;
    // The handler holds ran by reference, so ran must outlive the alert. "No" gets an empty
    // handler, and calling an empty std::function would throw, so tapping that button also shows
    // that it is checked for.
    showAlert(*presenter, std::nullopt, std::string("Are you sure you want to delete all the words?"), "Yes",
              [&](const auto&) { ran.push_back("Yes"); }, "No", {});
    auto alert = shownAlert(*presenter);
    ASSERT_TRUE(alert);
    EXPECT_FALSE(alert->alertTitle());
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), "Yes");
    EXPECT_EQ(alert->actions()[1]->title(), "No");
    RunLoop::main().advance(1);
    ASSERT_TRUE(harness.tap("No"));
    // The first alert must be gone before the second showAlert below, since a presenter that is
    // still presenting is refused.
    RunLoop::main().advance(1);
    EXPECT_TRUE(ran.empty());
    showAlert(*presenter, std::nullopt, std::string("Again?"), "Yes",
              [&](const auto&) { ran.push_back("Yes"); }, "No", {});
    RunLoop::main().advance(1);
    ASSERT_TRUE(harness.tap("Yes"));
    RunLoop::main().advance(1);
    EXPECT_EQ(ran, std::vector<std::string>{"Yes"});
}

TEST_F(ScreenHelpersTest, AnAlertFromAScreenThatPresentsIsRefused) {
    auto presenter = std::make_shared<UIViewController>();
    show(presenter);
    auto other = std::make_shared<UIViewController>();
    presenter->present(other, false);
    showAlert(*presenter, std::nullopt, std::string("Hi"), "Okay");
    // The new alert neither replaces the presented controller nor stacks on top of it; the request
    // is dropped.
    EXPECT_EQ(presenter->presentedViewController(), other);
}

TEST(ScreenHelpersOnATablet, TheAlertIsAnchoredToThePresentersView) {
    // The fixture builds its harness for the default device, so this test makes its own, before
    // the window as the fixture does.
    testsupport::Harness harness("ipad-pro-12.9");
    auto window = std::make_shared<UIWindow>();
    auto presenter = std::make_shared<UIViewController>();
    window->setRootViewController(presenter);
    window->makeKeyAndVisible();
    showAlert(*presenter, std::nullopt, std::string("Hi"), "Okay");
    auto alert = std::dynamic_pointer_cast<UIAlertController>(presenter->presentedViewController());
    // Both pointers are checked together because the next line dereferences the two of them.
    ASSERT_TRUE(alert && alert->popoverPresentationController());
    EXPECT_EQ(alert->popoverPresentationController()->sourceView(), presenter->view());
}

} // namespace
