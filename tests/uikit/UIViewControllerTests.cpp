/*
 * Checks the order in which screens load, appear, disappear and are freed as windows, navigation
 * stacks and modal presentations change. The fixture's recording screens write lines such as
 * "A.didLoad" to one shared log, and the tests compare that log, weak pointers or window
 * membership with what each call must leave behind. Timed transitions move on only when a test
 * advances the main RunLoop, so a test can stop just short of the end of one and then cross it.
 * Tests that begin with show() start from an empty log, so the root's own first lines are not in
 * their expected lists.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingViewController.h"

#include <gtest/gtest.h>

using testsupport::EventLog;
using testsupport::makeLog;

namespace {

class UIViewControllerTest : public ::testing::Test {
protected:
    // Screens made here share the fixture's log, which is what lets a test check the order of
    // events between screens.
    std::shared_ptr<RecordingViewController> screen(const std::string& name) {
        return std::make_shared<RecordingViewController>(name, log);
    }
    // A key window showing `root`, with the log cleared afterwards.
    std::shared_ptr<UIWindow> show(const std::shared_ptr<UIViewController>& root) {
        auto w = std::make_shared<UIWindow>();
        w->setRootViewController(root);
        w->makeKeyAndVisible();
        log->clear();
        return w;
    }
    // Counts by prefix, so the rest of a console line may change without failing a test. rfind
    // with position 0 can match only at the start of the line.
    int countLines(const std::string& prefix) {
        int n = 0;
        for (const auto& line : harness.consoleLines())
            n += line.rfind(prefix, 0) == 0;
        return n;
    }

    // Declared before the log, so it is built first and destroyed last. The windows and screens a
    // test holds in local variables are gone before either.
    testsupport::Harness harness;
    EventLog log = makeLog();
};

TEST_F(UIViewControllerTest, ViewLoadsOnFirstUseOnly) {
    auto a = screen("A");
    EXPECT_FALSE(a->isViewLoaded());
    auto view = a->view();
    ASSERT_TRUE(view);
    // The log is compared after both calls to view(), so a second load would show up as a second
    // "A.didLoad".
    EXPECT_EQ(a->view(), view);
    EXPECT_EQ(*log, (std::vector<std::string>{"A.didLoad"}));
    EXPECT_EQ(view->owningViewController(), a);
}

TEST_F(UIViewControllerTest, MissingInterfaceFileGivesAPlainViewAndOneMessage) {
    auto vc = std::make_shared<UIViewController>(std::string("NoSuchScreenFile"), nullptr);
    ASSERT_TRUE(vc->view());
    EXPECT_TRUE(vc->view()->subviews().empty());
    // view() has been called more than once by now, so one line also means that the failed load is
    // not tried again.
    EXPECT_EQ(harness.consoleLines().size(), 1u);
}

TEST_F(UIViewControllerTest, AHiddenWindowLoadsItsRootOnlyWhenShown) {
    auto a = screen("A");
    auto w = std::make_shared<UIWindow>();
    w->setRootViewController(a);
    // Giving a hidden window its root must not load the view; the three log lines below all come
    // from makeKeyAndVisible().
    EXPECT_FALSE(a->isViewLoaded());
    w->makeKeyAndVisible();
    EXPECT_EQ(*log, (std::vector<std::string>{"A.didLoad", "A.willAppear", "A.didAppear"}));
    EXPECT_EQ(a->view()->window(), w);
    EXPECT_TRUE(w->isKeyWindow());
}

TEST_F(UIViewControllerTest, ReplacingTheRootReleasesTheOldRootWithItsStackAndWhatItPresents) {
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    auto w = show(nav);
    nav->pushViewController(screen("B"), false);
    nav->present(screen("M"), false);
    std::weak_ptr<UIViewController> weakNav = nav;
    // Drops the test's own reference, so that replacing the root alone decides whether the stack
    // lives on.
    nav.reset();
    log->clear();

    w->setRootViewController(screen("N"));
    EXPECT_TRUE(weakNav.expired());
    // The modal M goes first and is freed before the swap starts. B and N then interleave as the
    // old and new visible screens, while A, already covered by B, gets no disappear lines and is
    // only freed.
    EXPECT_EQ(*log, (std::vector<std::string>{"M.willDisappear", "M.didDisappear", "M.deinit",
                                              "B.willDisappear", "N.didLoad", "N.willAppear",
                                              "B.didDisappear", "N.didAppear", "A.deinit", "B.deinit"}));
}

TEST_F(UIViewControllerTest, AnimatedPresentationCompletesAfterTheTransition) {
    auto a = screen("A");
    auto w = show(a);
    bool done = false;
    a->present(screen("B"), true, [&] {
        log->push_back("completion");
        done = true;
    });
    // Loading and willAppear happen inside present() itself; didAppear and the completion wait for
    // the clock.
    EXPECT_EQ(*log, (std::vector<std::string>{"B.didLoad", "B.willAppear"}));
    // Stopping 0.01 s short shows that the completion waits for the full duration, which the next
    // 0.01 s reaches.
    RunLoop::main().advance(UIViewController::modalTransitionDuration - 0.01);
    EXPECT_FALSE(done);
    RunLoop::main().advance(0.01);
    EXPECT_TRUE(done);
    // A page sheet leaves the screen below on display.
    EXPECT_EQ(*log, (std::vector<std::string>{"B.didLoad", "B.willAppear", "B.didAppear", "completion"}));
    EXPECT_EQ(a->presentedViewController()->presentingViewController(), a);
}

TEST_F(UIViewControllerTest, FullScreenPresentationTakesThePresenterOffScreenAndBack) {
    auto a = screen("A");
    auto w = show(a);
    auto b = screen("B");
    b->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    a->present(b, false);
    EXPECT_EQ(*log, (std::vector<std::string>{"B.didLoad", "B.willAppear", "A.willDisappear",
                                              "A.didDisappear", "B.didAppear"}));
    // Unlike under a page sheet, the presenter's view leaves the window here, so dismissal has to
    // put it back.
    EXPECT_FALSE(a->view()->window());
    log->clear();
    a->dismiss(false);
    EXPECT_EQ(*log,
              (std::vector<std::string>{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(a->view()->window(), w);
}

TEST_F(UIViewControllerTest, AScreenThatPresentsRefusesAnotherWithoutEffect) {
    auto a = screen("A");
    auto w = show(a);
    auto b = screen("B");
    a->present(b, false);
    log->clear();
    bool ran = false;
    // The argument is the only reference to C, so the refusal frees it at once. The log then holds
    // "C.deinit" and no "C.didLoad", because its view was never asked for.
    a->present(screen("C"), true, [&] { ran = true; });
    // Gives a timed transition ample time to end, so `ran` staying false means that the completion
    // was dropped and not merely late.
    RunLoop::main().advance(1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_EQ(*log, (std::vector<std::string>{"C.deinit"}));
    EXPECT_EQ(
        countLines("Attempt to present RecordingViewController on RecordingViewController which is already "
                   "presenting RecordingViewController"),
        1);
}

TEST_F(UIViewControllerTest, AScreenNotOnDisplayCannotPresent) {
    auto a = screen("A");
    // A was never put in a window, which is enough for present() to refuse and write its one
    // console line.
    a->present(screen("B"), false);
    EXPECT_FALSE(a->presentedViewController());
    EXPECT_EQ(countLines("Attempt to present"), 1);
}

TEST_F(UIViewControllerTest, DismissingAPresenterClosesEverythingAboveItThenRunsTheCompletion) {
    auto a = screen("A");
    auto w = show(a);
    auto b = screen("B");
    a->present(b, false);
    b->present(screen("C"), false);
    std::weak_ptr<UIViewController> weakB = b;
    // From here B is held only by the presentation, so weakB tells when that lets go.
    b.reset();
    log->clear();
    int completions = 0;
    a->dismiss(true, [&] {
        ++completions;
        log->push_back("completion");
    });
    RunLoop::main().advance(UIViewController::modalTransitionDuration - 0.01);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(weakB.expired());
    RunLoop::main().advance(0.01);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(weakB.expired());
    EXPECT_FALSE(a->presentedViewController());
    // Screens leave from the top down, C before B in both phases. The completion runs before the
    // two are freed, so code in it can still meet them alive.
    EXPECT_EQ(*log, (std::vector<std::string>{"C.willDisappear", "B.willDisappear", "C.didDisappear",
                                              "B.didDisappear", "completion", "B.deinit", "C.deinit"}));
}

TEST_F(UIViewControllerTest, DismissingAPresentedScreenClosesOnlyItAndWhatItPresents) {
    auto a = screen("A");
    auto w = show(a);
    auto b = screen("B");
    a->present(b, false);
    auto c = screen("C");
    b->present(c, false);
    // C presents nothing, so dismiss() closes C itself. Called on a screen that does present, it
    // closes what is above and leaves that screen in place.
    c->dismiss(false);
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_FALSE(b->presentedViewController());
    EXPECT_FALSE(c->presentingViewController());
}

TEST_F(UIViewControllerTest, DismissWithNothingToCloseStillRunsTheCompletion) {
    auto a = screen("A");
    bool ran = false;
    a->dismiss(true, [&] { ran = true; });
    // The clock has not moved, so the completion must have run inside dismiss(), even though an
    // animated dismissal was asked for.
    EXPECT_TRUE(ran);
}

TEST_F(UIViewControllerTest, PresentingAgainFromTheCompletionOfADismissalWorks) {
    auto a = screen("A");
    auto w = show(a);
    a->present(screen("B"), false);
    auto c = screen("C");
    // This works only if A has let go of B before the completion runs; otherwise the new
    // presentation would be refused as a second one.
    a->dismiss(true, [&] { a->present(c, false); });
    RunLoop::main().advance(1);
    EXPECT_EQ(a->presentedViewController(), c);
}

TEST_F(UIViewControllerTest, AppearanceChangesReachEveryLiveScreen) {
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    auto w = show(nav);
    nav->pushViewController(screen("B"), false);
    nav->present(screen("M"), false);
    auto offscreen = screen("X");
    // X is loaded but in no window, so its absence from the first list shows that a loaded view is
    // not enough to be told.
    offscreen->loadViewIfNeeded();
    log->clear();
    harness.setAppearance(UIUserInterfaceStyle::dark);
    EXPECT_EQ(*log, (std::vector<std::string>{"A.traits:dark", "B.traits:dark", "M.traits:dark"}));
    // A screen out of the window hears of it when it next appears.
    log->clear();
    auto other = std::make_shared<UIWindow>();
    other->setRootViewController(offscreen);
    other->makeKeyAndVisible();
    EXPECT_EQ(*log, (std::vector<std::string>{"X.traits:dark", "X.willAppear", "X.didAppear"}));
}

TEST_F(UIViewControllerTest, ScreensReleaseWhenDismissedEvenWithATimedTransition) {
    auto a = screen("A");
    auto w = show(a);
    auto b = screen("B");
    std::weak_ptr<UIViewController> weak = b;
    a->present(b, true);
    // Only the presentation keeps B alive now, and the lock() below depends on that.
    b.reset();
    RunLoop::main().advance(1);
    weak.lock()->dismiss(true);
    RunLoop::main().advance(1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(UIViewControllerTest, ASheetTakesTheWindowsNewShapeWhenItTurnsDuringTheTransition) {
    auto a = screen("A");
    auto w = show(a);
    auto b = screen("B");
    a->present(b, true);
    EXPECT_EQ(b->view()->frame().origin.y, 47 + 10); // a page sheet below the status bar
    RunLoop::main().advance(0.1);
    UIScreen::main()->setInterfaceOrientation(UIInterfaceOrientation::landscapeLeft);
    // The bounds are read after the turn, so the window gets its landscape shape while the sheet
    // is still moving. The sheet must end at that shape and not at the one worked out when it
    // started.
    w->setFrame(UIScreen::main()->bounds());
    RunLoop::main().advance(1);
    EXPECT_EQ(b->view()->frame(), w->bounds()); // phones show sheets full screen in landscape
}

TEST_F(UIViewControllerTest, ARootSwapInsideACrossDissolveShowsTheNewRootAtOnce) {
    // The window gets the only lasting reference to A, which is why "A.deinit" can appear in the
    // log.
    auto w = show(screen("A"));
    bool finished = false;
    UIView::transition(
        w, 0.6, UIViewAnimationOptions::transitionCrossDissolve,
        [&] {
            // Keeps the earlier setting and puts it back after the swap, so the block does not
            // leave animations off for later code.
            bool enabled = UIView::areAnimationsEnabled();
            UIView::setAnimationsEnabled(false);
            w->setRootViewController(screen("B"));
            UIView::setAnimationsEnabled(enabled);
        },
        [&](bool f) { finished = f; });
    // Checked before the clock moves: the block has run and the swap is complete, though the
    // dissolve itself still has 0.6 s to go.
    EXPECT_EQ(*log, (std::vector<std::string>{"A.willDisappear", "B.didLoad", "B.willAppear",
                                              "A.didDisappear", "B.didAppear", "A.deinit"}));
    RunLoop::main().advance(0.599);
    EXPECT_FALSE(finished);
    RunLoop::main().advance(0.001);
    EXPECT_TRUE(finished);
}

TEST_F(UIViewControllerTest, DismissingDuringThePresentationLeavesThePresenterOnScreen) {
    auto a = screen("A");
    auto w = show(a);
    auto b = screen("B");
    b->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    bool presented = false;
    a->present(b, true, [&] { presented = true; });
    RunLoop::main().advance(0.1);
    a->dismiss(true);
    a->present(screen("C"), false); // refused: A is still closing B
    RunLoop::main().advance(1);
    // The presentation's completion still runs, although the dismissal cut in after 0.1 s.
    EXPECT_TRUE(presented);
    EXPECT_FALSE(a->presentedViewController());
    EXPECT_EQ(a->view()->window(), w);
    EXPECT_TRUE(a->isVisible());
    // One subview means that the interrupted transition has taken out again whatever it put in the
    // window.
    EXPECT_EQ(w->subviews().size(), 1u);
}

} // namespace
