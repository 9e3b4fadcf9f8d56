/*
 * Checks the how-to-play screen in both of its roles. As the root of a first launch it confirms by
 * storing isAllSetup and making way for HomeVC; presented from another screen it only closes
 * itself. The tests that name a device launch it through onboardingScreen in a child process,
 * while the settings test runs in this process with the harness's default device.
 */
#include "app/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIWindow.h"
#include "screens/HomeVC.h"
#include "screens/HowToPlayVC.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/Harness.h"
#include "ui/GenericButton.h"
#include "ui/ScreenHelpers.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Harness;

// Gives the first controller of the root navigation, which is this screen only when isAllSetup was
// not set before the launch. Any other root or first controller makes a cast fail and gives null,
// so callers assert on the result.
std::shared_ptr<HowToPlayVC> onboardingScreen(Harness& harness) {
    harness.launch("AppDelegate");
    harness.advance(0.6);
    auto navigation =
        std::dynamic_pointer_cast<UINavigationController>(harness.keyWindow()->rootViewController());
    return navigation ? std::dynamic_pointer_cast<HowToPlayVC>(navigation->viewControllers().front())
                      : nullptr;
}

// What each screen height gets: the "Close" item and the two constants.
void expectLayoutFor(const std::string& device, bool closeItem, double bottom, double top) {
    Harness harness(device);
    auto screen = onboardingScreen(harness);
    // A failed assertion returns from this function only. The macro still calls
    // exitWithFailuresOnStderr afterwards, which turns the failure into exit status 1 for the
    // parent.
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem() != nullptr, closeItem) << device;
    // Exact comparison works here because 24, 16, 50 and 25 have exact double values.
    EXPECT_EQ(screen->cnBottomOfGotIt.lock()->constant(), bottom) << device;
    EXPECT_EQ(screen->cnTopOfGotIt.lock()->constant(), top) << device;
    EXPECT_EQ(screen->title(), "How To Play");
    EXPECT_TRUE(screen->navigationController()->navigationBar()->prefersLargeTitles());
}

TEST(HowToPlayVC, PhonesWithAHomeButtonGetCloseAndMoreRoomOthersKeepTheFile) {
    // Only iphone-8 and iphone-8-plus expect the item, with 50 and 25. The other four, iphone-se
    // among them, expect no item and the constants 24 and 16.
    RUN_IN_FRESH_PROCESS(expectLayoutFor("iphone-13", false, 24, 16));
    RUN_IN_FRESH_PROCESS(expectLayoutFor("iphone-8", true, 50, 25));
    RUN_IN_FRESH_PROCESS(expectLayoutFor("iphone-8-plus", true, 50, 25));
    RUN_IN_FRESH_PROCESS(expectLayoutFor("iphone-se", false, 24, 16));
    RUN_IN_FRESH_PROCESS(expectLayoutFor("iphone-xr", false, 24, 16));
    RUN_IN_FRESH_PROCESS(expectLayoutFor("ipad-pro-12.9", false, 24, 16));
}

TEST(HowToPlayVC, OnA667PointPhoneCloseConfirmsLikeTheButton) {
    // The body is a single macro argument, and braces do not protect commas from the preprocessor,
    // so every comma in it has to stand inside parentheses. The flag is checked right after the
    // tap, before time moves on; the change of root is checked 0.6 seconds later.
    RUN_IN_FRESH_PROCESS({
        Harness harness("iphone-8");
        auto screen = onboardingScreen(harness);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(harness.tap("Close"));
        EXPECT_EQ(UserDefaults::standard().object("isAllSetup"), Value(true));
        harness.advance(0.6);
        auto navigation =
            std::dynamic_pointer_cast<UINavigationController>(harness.keyWindow()->rootViewController());
        EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(navigation->viewControllers().front()));
    });
}

TEST(HowToPlayVC, FromTheSettingsItOnlyClosesAndSetsTheTitleOnEveryAppearance) {
    Harness harness;
    // With the flag set the launch ends on the home screen. It is removed again after the launch,
    // so that a store made by the screen under test would show.
    UserDefaults::standard().set(Value(true), "isAllSetup");
    harness.launch("AppDelegate");
    harness.advance(0.6);
    UserDefaults::standard().removeObject("isAllSetup");
    auto screen = instantiateFromNib<HowToPlayVC>();
    screen->isFromOnboarding = false;
    auto navigation = std::make_shared<UINavigationController>(screen);
    auto home = harness.topScreen();
    home->present(navigation, true);
    harness.advance(0.5);
    // A wrong title followed by a direct viewWillAppear stands for a second appearance; a title
    // set only once, on loading, would stay "changed".
    screen->setTitle(std::string("changed"));
    screen->viewWillAppear(false);
    EXPECT_EQ(screen->title(), "How To Play");

    ASSERT_TRUE(harness.tap("Got it!"));
    harness.advance(0.5);
    EXPECT_FALSE(navigation->presentingViewController());
    EXPECT_EQ(harness.topScreen(), home);
    // The navigation controller owns the screen, so it has to go before `screen` can be the last
    // reference.
    navigation.reset();
    EXPECT_FALSE(UserDefaults::standard().object("isAllSetup")) << "nothing is stored from the settings";

    // A confirmation after the screen has gone does nothing.
    auto button = screen->btnGotIt.lock();
    // The button is held strongly while the screen is let go. The weak pointer then proves the
    // screen is destroyed before the button fires, so the action runs without its screen.
    std::weak_ptr<HowToPlayVC> gone = screen;
    screen.reset();
    harness.advance(1);
    EXPECT_TRUE(gone.expired());
    if (button)
        button->sendActions(UIControl::touchUpInside);
    EXPECT_FALSE(UserDefaults::standard().object("isAllSetup"));
}

} // namespace
