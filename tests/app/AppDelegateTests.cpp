/*
 * Exercises the app delegate from launch to termination through a simulated application. Each test
 * builds a Harness, stores any defaults it needs, launches, and then advances the harness's time
 * so that root changes and presentations can finish before the screens are inspected. The stored
 * isAllSetup value steers most of the cases, as it decides which root appears. The remaining ones
 * cover stored defaults, notification clean-up, the quick action and the saved words.
 */
#include "app/AppDelegate.h"
#include "data/CustomWordModel.h"
#include "game/StartVC.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/KeyboardAvoidance.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIApplicationShortcutItem.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIWindow.h"
#include "screens/HoldUpVC.h"
#include "screens/HomeVC.h"
#include "screens/HowToPlayVC.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Harness;

// The navigation controller at the window's root and its first screen.
template <typename T> std::shared_ptr<T> rootScreen(Harness& harness) {
    // The key window has to exist already, so this is for use after launch.
    auto navigation =
        std::dynamic_pointer_cast<UINavigationController>(harness.keyWindow()->rootViewController());
    // Null covers a root of another kind, an empty stack and a first screen of the wrong type
    // alike, so callers assert the result before using it.
    if (!navigation || navigation->viewControllers().empty())
        return nullptr;
    return std::dynamic_pointer_cast<T>(navigation->viewControllers().front());
}

// Meant for the time between building the harness and launching it, because the launch reads these
// values.
void store(const std::string& key, const Value& value) {
    UserDefaults::standard().set(value, key);
}

// Follows the whole first start. It relies on a new harness having no stored isAllSetup value.
TEST(AppDelegateLaunch, FirstLaunchShowsHowToPlayAndConfirmingItBringsTheHomeGrid) {
    Harness harness;
    ASSERT_TRUE(harness.launch("AppDelegate"));
    // The main interface file's screen stays until the 0.6-second cross-dissolve has run.
    harness.advance(0.6);
    auto howToPlay = rootScreen<HowToPlayVC>(harness);
    ASSERT_TRUE(howToPlay);
    EXPECT_TRUE(howToPlay->isFromOnboarding);
    auto navigation = howToPlay->navigationController();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(howToPlay->title(), "How To Play");
    // An 844-point phone has no "Close" item: only the button confirms.
    EXPECT_FALSE(howToPlay->navigationItem()->leftBarButtonItem());
    // Showing the screen must not count as confirming it: the key is still absent, not merely
    // false.
    EXPECT_FALSE(UserDefaults::standard().object("isAllSetup"));

    ASSERT_TRUE(harness.tap("Got it!"));
    // The flag is checked before time moves on, so it has to be written during the tap itself and
    // not at the end of the transition.
    EXPECT_EQ(UserDefaults::standard().object("isAllSetup"), Value(true));
    // The confirmation starts another root change, which needs its own 0.6 seconds before the home
    // grid can be found.
    harness.advance(0.6);
    auto home = rootScreen<HomeVC>(harness);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->title(), "Zorbello Kids");
    EXPECT_EQ(home->arrCategories.size(), 20u);
    EXPECT_TRUE(harness.viewWithText("ANIMALS"));
}

// With the flag already stored as true, the introduction is skipped.
TEST(AppDelegateLaunch, SecondLaunchOpensOnTheHomeGridWithTwentyCategories) {
    Harness harness;
    store("isAllSetup", Value(true));
    ASSERT_TRUE(harness.launch("AppDelegate"));
    harness.advance(0.6);
    auto home = rootScreen<HomeVC>(harness);
    ASSERT_TRUE(home);
    // Chosen before the catalogue was loaded, the grid still lists all of it, in order.
    auto grid = home->collThems.lock();
    ASSERT_TRUE(grid);
    // This count comes through the grid's data source, so it also proves that the screen is
    // connected to its grid.
    EXPECT_EQ(grid->numberOfItems(0), 20);
    EXPECT_EQ(appDelegate()->arrAllAffirmations.size(), 20u);
    // Comparing shared pointers compares addresses: the screen must hold the very same category
    // objects in the same order, not equal copies.
    EXPECT_EQ(home->arrCategories, appDelegate()->arrAllAffirmations);
    EXPECT_TRUE(harness.viewWithText("ANIMALS"));
}

// Three outcomes hang on the stored value: true opens the grid, as tested above, false leaves the
// root alone, and a value of another type counts as no value at all.
TEST(AppDelegateLaunch, OnlyABooleanDecidesTheFirstScreen) {
    {
        // Each part has its own block, so the first harness is destroyed before the next one is
        // created.
        Harness harness;
        store("isAllSetup", Value("yes"));
        harness.launch("AppDelegate");
        harness.advance(0.6);
        auto howToPlay = rootScreen<HowToPlayVC>(harness);
        ASSERT_TRUE(howToPlay);
        EXPECT_TRUE(howToPlay->isFromOnboarding);
    }
    {
        // False is never stored by the game; the main interface file's screen stays.
        Harness harness;
        store("isAllSetup", Value(false));
        harness.launch("AppDelegate");
        auto first = harness.keyWindow()->rootViewController();
        harness.advance(0.6);
        // The same controller object must still be the root after the full length of a transition,
        // so no late swap took place.
        EXPECT_EQ(harness.keyWindow()->rootViewController(), first);
        EXPECT_FALSE(std::dynamic_pointer_cast<UINavigationController>(first));
    }
}

// Repeats the launch for three starting values of the sound setting and checks the fixed launch
// settings each time.
TEST(AppDelegateLaunch, StoresAndSwitchesWhatTheLaunchSequenceSays) {
    struct Case {
        std::optional<Value> stored;
        Value expected;
    };
    // The default true is written only when the key is absent. A stored false survives, and so
    // does the text "off", although it is not a boolean.
    const Case cases[] = {
        {std::nullopt, Value(true)}, {Value(false), Value(false)}, {Value("off"), Value("off")}};
    for (const auto& c : cases) {
        Harness harness;
        if (c.stored)
            store("isSoundEnable", *c.stored);
        harness.launch("AppDelegate");
        EXPECT_EQ(UserDefaults::standard().object("isSoundEnable"), c.expected);
        // The list records each change of the idle timer, so one entry means the launch disabled
        // it exactly once.
        EXPECT_EQ(harness.idleTimer().settings, std::vector<bool>{true});
        EXPECT_TRUE(harness.application()->isIdleTimerDisabled());
        EXPECT_TRUE(KeyboardAvoidance::shared().isEnabled());
        EXPECT_FALSE(KeyboardAvoidance::shared().isAutoToolbarEnabled());
        // Bar buttons take the rounded semibold font at 18 points, normal and highlighted.
        for (auto state : {UIControl::normal, UIControl::highlighted}) {
            auto attributes = UIBarButtonItem::appearance()->titleTextAttributes(state);
            // Must hold before the next line, which dereferences the optional; a missing font
            // entry would then make at throw.
            ASSERT_TRUE(attributes);
            auto font = std::get<std::shared_ptr<UIFont>>(attributes->at(NSAttributedString::Key::font));
            EXPECT_EQ(font->fontName(), "SFProRounded-Semibold");
            EXPECT_EQ(font->pointSize(), 18);
        }
        EXPECT_EQ(
            appDelegate()->supportedInterfaceOrientationsFor(*harness.application(), harness.keyWindow()),
            UIInterfaceOrientationMask::portrait);
    }
}

// Calls the clean-up directly with a recording centre first, then checks that a real launch starts
// it.
TEST(AppDelegateLaunch, RemovesOnlyPendingNotificationsWithoutACategory) {
    std::vector<std::string> calls;
    struct Recording : UNUserNotificationCenter {
        // A local struct cannot use the variables of the enclosing function, so it reaches the
        // test's list through this pointer, which must be set before the first call.
        std::vector<std::string>* calls;
        void removeDeliveredNotifications(const std::vector<std::string>& ids) override {
            // Reading front requires a list with at least one identifier. Identifiers after the
            // second are not recorded.
            calls->push_back("delivered " + ids.front() + (ids.size() > 1 ? "," + ids[1] : ""));
        }
        void removePendingNotificationRequests(const std::vector<std::string>& ids) override {
            calls->push_back("pending " + ids.front() + (ids.size() > 1 ? "," + ids[1] : ""));
        }
    };
    auto recording = std::make_shared<Recording>();
    recording->calls = &calls;
    // The third text of each entry is the category. It is empty for a and c and "game" for b, so
    // only a and c may be removed.
    AppDelegate::removeStaleNotifications({{"a", {"", "", ""}}, {"b", {"", "", "game"}}, {"c", {"", "", ""}}},
                                          recording);
    // One joined entry per kind shows that the identifiers go out in a single batch, delivered
    // ones before pending ones.
    EXPECT_EQ(calls, (std::vector<std::string>{"delivered a,c", "pending a,c"}));
    calls.clear();
    AppDelegate::removeStaleNotifications({{"b", {"", "", "game"}}}, recording);
    // With nothing to remove, the centre must not be called at all, not even with an empty list.
    EXPECT_TRUE(calls.empty());

    // At launch, through the recording centre the harness installs.
    Harness harness;
    harness.launch("AppDelegate");
    // The query answers asynchronously, so the test waits before it reads the recorded calls.
    harness.notificationCenter().waitForQueries();
    EXPECT_EQ(harness.notificationCenter().calls().front(), "getPending");
}

// Checks when the shortcut is added and that it is not added twice.
TEST(AppDelegateQuickAction, IsOfferedOnlyOnceTheAppHasResignedActive) {
    Harness harness;
    store("isAllSetup", Value(true));
    harness.launch("AppDelegate");
    harness.advance(0.6);
    EXPECT_TRUE(harness.application()->shortcutItems().empty());
    harness.application()->willResignActive();
    ASSERT_EQ(harness.application()->shortcutItems().size(), 1u);
    const auto& item = *harness.application()->shortcutItems().front();
    EXPECT_EQ(item.type(), "delete_app");
    EXPECT_EQ(item.localizedTitle(), "DELETING APP?");
    EXPECT_EQ(item.localizedSubtitle(), "Please read before deleting the app....");
    EXPECT_EQ(item.icon()->type(), UIApplicationShortcutIcon::IconType::favorite);
    // A second round of leaving the active state must still give one item, so the list is not
    // appended to each time.
    harness.application()->didBecomeActive();
    harness.application()->willResignActive();
    EXPECT_EQ(harness.application()->shortcutItems().size(), 1u);
}

// Performs the action three times and follows which screen presents which.
TEST(AppDelegateQuickAction, ShowsThePleaseStayPageOverWhateverIsOnTop) {
    Harness harness;
    store("isAllSetup", Value(true));
    harness.launch("AppDelegate");
    harness.advance(0.6);
    harness.application()->willResignActive();
    harness.application()->didBecomeActive();
    // The item the application itself registered is used here, so its type matches what the
    // handler expects.
    auto item = harness.application()->shortcutItems().front();

    // Collects the completion answers across all three calls; they are compared together at the
    // end.
    std::vector<bool> answers;
    harness.application()->performShortcut(item, [&](bool ok) { answers.push_back(ok); });
    harness.advance(0.5);
    auto page = std::dynamic_pointer_cast<HoldUpVC>(harness.topScreen());
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->navigationController()) << "the page comes without a navigation controller";
    // The home screen sits inside the root navigation controller, and it is that container which
    // presents the page.
    EXPECT_EQ(page->presentingViewController(), harness.keyWindow()->rootViewController());

    // Again, now over the page itself: the top-most screen presents the new one.
    harness.application()->performShortcut(item, [&](bool ok) { answers.push_back(ok); });
    harness.advance(0.5);
    auto second = std::dynamic_pointer_cast<HoldUpVC>(harness.topScreen());
    ASSERT_TRUE(second);
    // A new page is created for each action; the one already showing is not reused.
    EXPECT_NE(second, page);
    EXPECT_EQ(second->presentingViewController(), page);

    // Another type does nothing, and the answer is still true.
    harness.application()->performShortcut(std::make_shared<UIApplicationShortcutItem>("other", "Other"),
                                           [&](bool ok) { answers.push_back(ok); });
    harness.advance(0.5);
    EXPECT_EQ(harness.topScreen(), second);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
}

// Covers a screen that is itself presented inside a navigation controller.
TEST(AppDelegateQuickAction, ShowsThePageOverTheScreensOfAGame) {
    Harness harness;
    store("isAllSetup", Value(true));
    harness.launch("AppDelegate");
    harness.advance(0.6);
    auto home = rootScreen<HomeVC>(harness);
    ASSERT_TRUE(home);
    // Row 0 exists because the launch has loaded the categories; a row outside the list would open
    // nothing.
    home->openCategory({0, 0});
    harness.advance(0.5);
    auto preGame = harness.topScreen();
    ASSERT_TRUE(std::dynamic_pointer_cast<StartVC>(preGame));
    // The handler is called directly with an empty title, which shows that only the type matters
    // to it.
    appDelegate()->handleShortcutItem(std::make_shared<UIApplicationShortcutItem>("delete_app", ""));
    harness.advance(0.5);
    auto page = std::dynamic_pointer_cast<HoldUpVC>(harness.topScreen());
    ASSERT_TRUE(page);
    // The top screen is the one inside the container, but the presenting controller is the
    // container that was itself presented.
    EXPECT_EQ(page->presentingViewController(), preGame->navigationController());
}

// Here the action arrives as a launch argument, before any root screen exists.
TEST(AppDelegateQuickAction, ChosenFromTheDesktopBeforeLaunchShowsThePage) {
    Harness harness;
    store("isAllSetup", Value(true));
    harness.launch("AppDelegate", {"--shortcut=delete_app"});
    // One second leaves room for the 0.6-second root change as well as the page's own
    // presentation.
    harness.advance(1.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<HoldUpVC>(harness.topScreen()));
}

// Checks the clean-up of the saved words when the application ends.
TEST(AppDelegateLaunch, TerminationDropsSavedWordsWithoutText) {
    Harness harness;
    harness.launch("AppDelegate");
    auto word = [](std::optional<std::string> text) { return std::make_shared<WordModel>(std::move(text)); };
    // Saved after the launch, so that only the termination can be what filters them. Empty text
    // and absent text are separate cases, and both must go.
    saveUserSavedWords({word("CAT"), word(""), word(std::nullopt), word("DOG")});
    harness.application()->terminate();
    auto kept = loadUserSavedWords();
    // Four words go in and two remain, in their original order.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->word, "CAT");
    EXPECT_EQ(kept[1]->word, "DOG");
}

// Starts a second root change while the first has not yet had time to run.
TEST(AppDelegateLaunch, TwoRootSwapsInARowLeaveTheLastOne) {
    Harness harness;
    store("isAllSetup", Value(true));
    harness.launch("AppDelegate");
    harness.advance(0.6);
    auto first = rootScreen<HomeVC>(harness);
    appDelegate()->setupRootViewController();
    appDelegate()->setupRootViewController();
    // Twice 0.6 seconds, enough even if the two transitions run one after the other.
    harness.advance(1.2);
    auto last = rootScreen<HomeVC>(harness);
    ASSERT_TRUE(last);
    EXPECT_NE(last, first);
    // The test itself holds a strong reference, so it switches to a weak one before checking the
    // release; otherwise the old screen could never expire.
    std::weak_ptr<HomeVC> gone = first;
    first.reset();
    // A little more time lets work that is still queued finish and drop its references.
    harness.advance(0.1);
    EXPECT_TRUE(gone.expired()) << "the replaced home screen is released";
}

} // namespace
