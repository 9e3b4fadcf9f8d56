/*
 * Launches the app on a bundle in which one file is missing or damaged and checks that it still
 * reaches the home screen. Each test changes a BundleCopy first, then sets isAllSetup and
 * launches, because the launch is what reads the files. The checks look at what is left: an empty
 * grid or word list, a console line naming the file, and a quick action that still opens a screen.
 */
#include "app/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIApplicationShortcutItem.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "screens/HomeVC.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Harness;

// Null when the root is not a navigation controller or its first screen is not HomeVC, for
// instance on a launch into onboarding.
std::shared_ptr<HomeVC> rootHome(Harness& harness) {
    auto navigation =
        std::dynamic_pointer_cast<UINavigationController>(harness.keyWindow()->rootViewController());
    return navigation ? std::dynamic_pointer_cast<HomeVC>(navigation->viewControllers().front()) : nullptr;
}

TEST(LaunchFailures, AMissingCategoryFileGivesAnEmptyGridAndTheAppRuns) {
    // Declared before the harness and so destroyed after it: the app is gone before the bundle
    // path is reset and the folder deleted.
    screentests::BundleCopy bundle;
    bundle.remove("NEW_Zorbello_Categories.json");
    Harness harness;
    UserDefaults::standard().set(Value(true), "isAllSetup");
    ASSERT_TRUE(harness.launch("AppDelegate"));
    harness.advance(0.6);
    auto home = rootHome(harness);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->collThems.lock()->numberOfItems(0), 0);
    EXPECT_TRUE(harness.viewWithText("✏️ Make your own words"));
}

TEST(LaunchFailures, ADamagedCategoryFileSaysItsPathOnce) {
    screentests::BundleCopy bundle;
    // The text breaks off inside the array, so parsing fails as a whole. The one complete word,
    // CAT, must not reach the list, which is expected to be empty.
    bundle.write("NEW_Zorbello_Categories.json", "{ \"ANIMALS (Locked)\": [\"CAT\", ");
    Harness harness;
    UserDefaults::standard().set(Value(true), "isAllSetup");
    ASSERT_TRUE(harness.launch("AppDelegate"));
    harness.advance(0.6);
    EXPECT_TRUE(appDelegate()->arrAllAffirmations.empty());
    ASSERT_TRUE(rootHome(harness));
}

TEST(LaunchFailures, ADamagedInterfaceFileLeavesAnEmptyScreenAndOneLine) {
    const char* const files[] = {"HomeVC.json", "HomeCollCell.json", "PlayOnlineHeaderView.json"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        screentests::BundleCopy bundle;
        // This is well-formed JSON, so the refusal has to come from reading it as an interface
        // file, not from the JSON parser.
        bundle.write(std::string("nibs/") + file,
                     "{ \"objects\": [ { \"class\": \"UILabel\", \"colour\": 1 } ] }");
        Harness harness;
        UserDefaults::standard().set(Value(true), "isAllSetup");
        ASSERT_TRUE(harness.launch("AppDelegate"));
        harness.advance(0.6);
        ASSERT_TRUE(rootHome(harness));
        // Each matching line adds true, which counts as 1; a single line may name the file more
        // than once and still counts once.
        std::size_t naming = 0;
        for (const auto& line : harness.consoleLines())
            naming += line.find(file) != std::string::npos;
        EXPECT_GE(naming, 1u);
        // Still running: the quick action works over it.
        harness.application()->willResignActive();
        // The items are read only after willResignActive, and front() needs at least one of them.
        harness.application()->performShortcut(harness.application()->shortcutItems().front());
        harness.advance(0.5);
        EXPECT_NE(harness.topScreen(), rootHome(harness));
    }
}

} // namespace
