/*
 * Checks a navigation controller's stack, its bar and the way it places screens. Most tests wrap
 * recording screens in a controller and show it in the fixture's window, then push, pop, tap or
 * change settings and look at the result. Screens and the logging controller write their life
 * cycle events to one shared log, so the order of events across several controllers can be
 * compared as a single list. Animated transitions finish when the run loop is advanced, which is
 * why some checks come before that step and others after it.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingViewController.h"

#include <gtest/gtest.h>

// Receives a bar item's action and keeps the senders in order, so a test can tell both how often
// it was called and by what.
class BarTarget : public NSObject {
    ZB_OBJECT(BarTarget)
public:
    void tapped(const ObjectPtr& sender) { senders.push_back(sender); }
    std::vector<ObjectPtr> senders;
};

// Registering the method under "tapped:" lets the bar item, which is given just that string and
// the object, find it.
ZB_REGISTER_CLASS(BarTarget, NSObject) {
    c.method("tapped:", &BarTarget::tapped);
}

namespace {

// Writes "Nav.didLoad" to the log when its view has loaded.
class LoggingNavigationController : public UINavigationController {
public:
    LoggingNavigationController(const std::shared_ptr<UIViewController>& root, testsupport::EventLog log)
        : UINavigationController(root)
        , log_(std::move(log)) {}
    // The base class runs first, so the entry is written after its own loading work. Anything that
    // work logged would come before "Nav.didLoad".
    void viewDidLoad() override {
        UINavigationController::viewDidLoad();
        log_->push_back("Nav.didLoad");
    }

private:
    testsupport::EventLog log_;
};

class UINavigationControllerTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingViewController> screen(const std::string& name) {
        return std::make_shared<RecordingViewController>(name, log);
    }
    // Puts the controller on screen and then empties the log, so a test sees just the events it
    // causes itself. Tests that check the first appearance set the window up by hand instead.
    void show(const std::shared_ptr<UIViewController>& root) {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        window->layoutTree();
        log->clear();
    }

    testsupport::Harness harness;
    // Screens take this handle by value but write to the same log, so the entries of different
    // screens end up in one sequence.
    testsupport::EventLog log = testsupport::makeLog();
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};

// Creating the controller is enough to link it with its root: no window is involved, and the
// root's view must still be unloaded afterwards.
TEST_F(UINavigationControllerTest, TheRootKnowsItsControllerBeforeAnyViewLoads) {
    auto a = screen("A");
    auto nav = std::make_shared<UINavigationController>(a);
    EXPECT_EQ(a->navigationController(), nav);
    EXPECT_FALSE(a->isViewLoaded());
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(UINavigationControllerTest, ItsOwnViewLoadsFirstAndItsScreensViewWhenAboutToAppear) {
    auto a = screen("A");
    auto nav = std::make_shared<LoggingNavigationController>(a, log);
    // Loading the controller's view on its own must not pull in the view of its screen; that waits
    // until the window becomes visible.
    nav->loadViewIfNeeded();
    EXPECT_EQ(*log, std::vector<std::string>{"Nav.didLoad"});
    EXPECT_FALSE(a->isViewLoaded());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    EXPECT_EQ(*log, (std::vector<std::string>{"Nav.didLoad", "A.didLoad", "A.willAppear", "A.didAppear"}));
    // The screen's view sits two levels down, with one container view between it and the
    // controller's view.
    EXPECT_EQ(a->view()->superview()->superview(), nav->view());

    // Shown straight away, the controller's view still loads before its screen's.
    log->clear();
    auto b = screen("B");
    auto other = std::make_shared<LoggingNavigationController>(b, log);
    // Replacing the root of a visible window interleaves both sides: the old screen is told it
    // will disappear before the new views load, and that it did disappear before the new screen
    // has appeared. The test still holds A, so no deinit entry shows up.
    window->setRootViewController(other);
    EXPECT_EQ(*log, (std::vector<std::string>{"A.willDisappear", "Nav.didLoad", "B.didLoad", "B.willAppear",
                                              "A.didDisappear", "B.didAppear"}));
}

TEST_F(UINavigationControllerTest, PushAndPopCallTheLifeCycleInOrderAndReleaseThePoppedScreen) {
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    show(nav);
    auto b = screen("B");
    nav->pushViewController(b, true);
    // During the animation the new screen has loaded and is about to appear, but neither side has
    // finished. The closing events need the full push duration to pass.
    EXPECT_EQ(*log, (std::vector<std::string>{"B.didLoad", "B.willAppear", "A.willDisappear"}));
    RunLoop::main().advance(UINavigationController::pushDuration);
    EXPECT_EQ(log->back(), "B.didAppear");
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav);

    log->clear();
    // With the test's own pointer dropped, the stack is what keeps B alive. The pop must therefore
    // release it, and the weak pointer shows whether it did without holding on to it.
    std::weak_ptr<UIViewController> weak = b;
    b.reset();
    EXPECT_TRUE(nav->popViewController(true));
    RunLoop::main().advance(UINavigationController::pushDuration);
    EXPECT_TRUE(weak.expired());
    // B.deinit comes last: the popped screen has to survive until its transition is over and A has
    // appeared.
    EXPECT_EQ(*log, (std::vector<std::string>{"A.willAppear", "B.willDisappear", "B.didDisappear",
                                              "A.didAppear", "B.deinit"}));
    EXPECT_FALSE(nav->popViewController(true)); // the root stays
}

// The top screen presents the other one, yet the controller reports it as its own presented screen
// too.
TEST_F(UINavigationControllerTest, TheVisibleScreenIsTheOnePresentedOverTheStack) {
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    show(nav);
    EXPECT_EQ(nav->visibleViewController(), nav->topViewController());
    auto m = screen("M");
    nav->topViewController()->present(m, false);
    EXPECT_EQ(nav->visibleViewController(), m);
    EXPECT_EQ(nav->presentedViewController(), m);
}

TEST_F(UINavigationControllerTest, TheBackButtonPopsAndScreensSitBelowTheBar) {
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    // With an opaque bar the screen starts at the bar's lower edge, so its y shows directly where
    // the controller has put it.
    nav->navigationBar()->setTranslucent(false);
    show(nav);
    nav->topViewController()->setTitle("First");
    nav->pushViewController(screen("B"), false);
    window->layoutTree();
    auto back = nav->navigationBar()->backButton();
    ASSERT_TRUE(back);
    // The back button takes its text from the screen below, not from the one on top.
    EXPECT_EQ(back->currentTitle(), "First");
    auto top = nav->topViewController()->view();
    EXPECT_EQ(top->frame().origin.y, 47 + UINavigationBar::standardHeight);
    EXPECT_TRUE(harness.tap(back));
    // Gives the pop that the tap started time to finish before the stack is counted.
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    nav->setNavigationBarHidden(true);
    window->layoutTree();
    // With the bar hidden the screen moves to the very top, under the status bar as well, and not
    // just to 47.
    EXPECT_EQ(nav->topViewController()->view()->frame().origin.y, 0);
}

TEST_F(UINavigationControllerTest, ScreensExtendUnderATranslucentBarAndKeepTheirSafeAreaBelowIt) {
    const CGFloat barBottom = 47 + UINavigationBar::standardHeight;
    // viewTop is where the screen's view starts in the window, safeTop the inset it then reports.
    // A view that runs under the bar has the bar in its inset, and one that starts below the bar
    // has none. Either way the sum is the bar's bottom, 0 + barBottom or barBottom + 0; with the
    // bar hidden it is 0 + 47.
    struct Case {
        const char* name;
        bool translucent, includesOpaqueBars, barHidden;
        CGFloat viewTop, safeTop;
    };
    const Case cases[] = {
        {"translucent", true, false, false, 0, barBottom},
        {"translucent, including opaque bars", true, true, false, 0, barBottom},
        {"opaque", false, false, false, barBottom, 0},
        {"opaque, including opaque bars", false, true, false, 0, barBottom},
        {"hidden", false, false, true, 0, 47},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = screen("A");
        a->setExtendedLayoutIncludesOpaqueBars(c.includesOpaqueBars);
        // A view pinned to the top of the screen's safe area.
        auto pinned = std::make_shared<UIView>(CGRect{0, 0, 100, 20});
        a->view()->addSubview(pinned);
        // Tied to the safe area's top, the view shows whether layout inside the screen really
        // follows the insets and does not just report them.
        auto constraint = std::make_shared<NSLayoutConstraint>(pinned, NSLayoutConstraint::Attribute::top,
                                                               NSLayoutConstraint::Relation::equal, a->view(),
                                                               NSLayoutConstraint::Attribute::top, 1, 0);
        constraint->setSecondItemIsSafeArea(true);
        constraint->setActive(true);
        auto nav = std::make_shared<UINavigationController>(a);
        nav->navigationBar()->setTranslucent(c.translucent);
        nav->setNavigationBarHidden(c.barHidden);
        show(nav);
        // The screen is 390 by 844 points, so a view that starts lower loses the same amount of
        // height and still ends at the bottom edge.
        EXPECT_EQ(a->view()->frame(), (CGRect{0, c.viewTop, 390, 844 - c.viewTop}));
        EXPECT_EQ(a->view()->safeAreaInsets(), (UIEdgeInsets{c.safeTop, 0, 34, 0}));
        // In window coordinates the pinned view lands in the same place for the four cases with a
        // visible bar, whether or not the screen runs under it.
        EXPECT_EQ(pinned->convertRect(pinned->bounds(), nullptr).minY(), c.barHidden ? 47 : barBottom);
    }
}

TEST_F(UINavigationControllerTest, AScreenThatAsksLaterReachesUnderAnOpaqueBarAtTheNextLayout) {
    auto a = screen("A");
    auto nav = std::make_shared<UINavigationController>(a);
    nav->navigationBar()->setTranslucent(false);
    show(nav);
    EXPECT_EQ(a->view()->frame().minY(), 47 + UINavigationBar::standardHeight);
    // The flag changes while the screen is already showing below the bar, and the next layout pass
    // has to move its view up to 0.
    a->setExtendedLayoutIncludesOpaqueBars(true);
    window->layoutTree();
    EXPECT_EQ(a->view()->frame().minY(), 0);
    // A larger bar moves what is pinned to the safe area with it.
    nav->navigationBar()->setPrefersLargeTitles(true);
    window->layoutTree();
    // The screen now runs under the bar, so the taller bar shows up in its safe area and not in
    // its frame.
    EXPECT_EQ(a->view()->safeAreaInsets().top,
              47 + UINavigationBar::standardHeight + UINavigationBar::largeTitleHeight);
}

TEST_F(UINavigationControllerTest, BarItemsSendToTheirWeakTarget) {
    auto a = screen("A");
    auto nav = std::make_shared<UINavigationController>(a);
    show(nav);
    auto target = std::make_shared<BarTarget>();
    auto item = std::make_shared<UIBarButtonItem>(std::string("Close"), UIBarButtonItem::Style::done, target,
                                                  "tapped:");
    a->navigationItem()->setLeftBarButtonItem(item);
    ASSERT_TRUE(harness.tap("Close"));
    ASSERT_EQ(target->senders.size(), 1u);
    // The sender is the bar item and not the button that the bar shows for it.
    EXPECT_EQ(target->senders[0], item);
    // The item does not keep its target alive, so dropping this pointer destroys the target.
    // Sending afterwards must fail quietly and report false.
    target.reset();
    EXPECT_TRUE(harness.tap("Close")); // the button is there; its target has gone
    EXPECT_FALSE(item->sendAction());
}

TEST_F(UINavigationControllerTest, LargeTitlesMakeTheBarTaller) {
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    show(nav);
    nav->topViewController()->setTitle("Settings");
    nav->navigationBar()->setPrefersLargeTitles(true);
    // Sizes the bar directly, without waiting for a layout pass of the window.
    nav->navigationBar()->sizeToFit();
    EXPECT_EQ(nav->navigationBar()->frame().size.height,
              UINavigationBar::standardHeight + UINavigationBar::largeTitleHeight);
    ASSERT_TRUE(nav->navigationBar()->largeTitleLabel());
    EXPECT_EQ(nav->navigationBar()->largeTitleLabel()->text(), "Settings");
}

// Attributes are looked up from the specific to the general. The item has none of its own at
// first, so highlighted falls back to what the appearance proxy holds for the normal state; once
// the item has its own for highlighted, those win.
TEST_F(UINavigationControllerTest, AppearanceTitleAttributesApplyWhereAnItemHasNone) {
    auto proxy = UIBarButtonItem::appearance();
    auto font = UIFont::systemFont(18);
    proxy->setTitleTextAttributes(NSAttributedString::Attributes{{NSAttributedString::Key::font, font}},
                                  UIControl::normal);
    UIBarButtonItem item(std::string("Home"), UIBarButtonItem::Style::done, nullptr, "");
    auto highlighted = item.effectiveTitleTextAttributes(UIControl::highlighted);
    EXPECT_EQ(std::get<std::shared_ptr<UIFont>>(highlighted.at(NSAttributedString::Key::font)), font);
    auto own = UIFont::systemFont(12);
    item.setTitleTextAttributes(NSAttributedString::Attributes{{NSAttributedString::Key::font, own}},
                                UIControl::highlighted);
    EXPECT_EQ(
        std::get<std::shared_ptr<UIFont>>(
            item.effectiveTitleTextAttributes(UIControl::highlighted).at(NSAttributedString::Key::font)),
        own);
    // The proxy is shared by the whole process, so its attributes are taken away again; otherwise
    // bar items in later tests would pick up this font.
    proxy->setTitleTextAttributes(std::nullopt, UIControl::normal);
}

} // namespace
