/*
 * Drives the settings menu through its row tags and checks what each one opens. The fixture
 * presents a new ProfileVC over the home screen for every test; tapRow then taps a row by tag and
 * lets the transition finish, after which the harness's top screen, opened links or console lines
 * show the result. Tags 1, 2, 3 and 7 lead somewhere, and the other tags tried must leave the menu
 * on top.
 */
#include "screens/GeneralVC.h"
#include "screens/HowToPlayVC.h"
#include "screens/ProfileVC.h"
#include "tests/screens/SettingsTestSupport.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UIActivityViewController.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIPasteboard.h"
#include "ui/ScreenHelpers.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Harness;

class ProfileVCTests : public ::testing::Test {
protected:
    // Runs before each test, so isAllSetup is already stored when a test body starts. Tests that
    // watch for that flag have to remove it first.
    void SetUp() override {
        profile = instantiateFromNib<ProfileVC>();
        testsupport::launchAndPresent(harness, profile);
    }
    // The row of the menu that carries the tag.
    std::shared_ptr<UIView> row(int tag) { return profile->view()->viewWithTag(tag); }
    // The assertions leave only this helper, not the calling test, which goes on with its next
    // line. The 0.35 seconds let a presented screen become the top one before the caller looks.
    void tapRow(int tag) {
        ASSERT_TRUE(row(tag)) << tag;
        ASSERT_TRUE(harness.tap(row(tag))) << tag;
        harness.advance(0.35);
    }

    // Declared before the profile, so it is destroyed after it and the screen never outlives the
    // harness.
    Harness harness;
    std::shared_ptr<ProfileVC> profile;
};

TEST_F(ProfileVCTests, EachAppearanceSetsTheTitleAndTheDoneItem) {
    EXPECT_EQ(harness.topScreen(), profile);
    EXPECT_EQ(profile->title(), "Settings");
    EXPECT_TRUE(profile->navigationController()->navigationBar()->prefersLargeTitles());
    auto done = profile->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title(), "Done");

    // Opening the general settings and coming back makes the menu appear a second time.
    tapRow(1);
    auto general = std::dynamic_pointer_cast<GeneralVC>(harness.topScreen());
    ASSERT_TRUE(general);
    // The action is called directly with no sender, so it has to work without one.
    general->leftBarButtonAction(nullptr);
    harness.advance(0.35);
    EXPECT_EQ(harness.topScreen(), profile);
    EXPECT_EQ(profile->title(), "Settings");
}

TEST_F(ProfileVCTests, GeneralOpensAFreshScreenAtEveryTap) {
    tapRow(1);
    auto first = harness.topScreen();
    ASSERT_TRUE(std::dynamic_pointer_cast<GeneralVC>(first));
    std::dynamic_pointer_cast<GeneralVC>(first)->leftBarButtonAction(nullptr);
    harness.advance(0.35);
    tapRow(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<GeneralVC>(harness.topScreen()));
    // `first` still holds the old screen, so its address cannot be used again and different
    // pointers really mean different screens.
    EXPECT_NE(harness.topScreen(), first);
}

TEST_F(ProfileVCTests, RatingOpensTheStoresWriteReviewPage) {
    tapRow(2);
    // Comparing the whole list also proves that one tap opens exactly one link.
    EXPECT_EQ(harness.urlOpener().opened(),
              std::vector<std::string>{"https://apps.apple.com/app/ID0000000000?action=write-review"});
    EXPECT_EQ(harness.topScreen(), profile);
}

TEST_F(ProfileVCTests, HowToPlayOpensOutsideOnboardingAndNeverStoresTheFirstLaunchFlag) {
    // The fixture's launch stored the flag; with it gone, any store by the screen would be seen at
    // the end.
    UserDefaults::standard().removeObject("isAllSetup");
    tapRow(3);
    auto howToPlay = std::dynamic_pointer_cast<HowToPlayVC>(harness.topScreen());
    ASSERT_TRUE(howToPlay);
    EXPECT_FALSE(howToPlay->isFromOnboarding);
    ASSERT_TRUE(harness.tap("Got it!"));
    harness.advance(0.6);
    EXPECT_EQ(harness.topScreen(), profile);
    EXPECT_FALSE(UserDefaults::standard().object("isAllSetup"));
}

TEST_F(ProfileVCTests, TagsOutsideTheMenuDoNothing) {
    // The handler is called directly with a button made here, so tags without a row can be tried
    // too. 4, 6 and 8 lie right next to the working tags 3 and 7.
    for (int tag : {0, -1, 4, 5, 6, 8, 101}) {
        auto button = std::make_shared<UIButton>();
        button->setTag(tag);
        profile->btnProfileOptionsClicked(button);
        harness.advance(0.35);
        EXPECT_EQ(harness.topScreen(), profile) << tag;
    }
    EXPECT_TRUE(harness.urlOpener().opened().empty());
}

TEST_F(ProfileVCTests, ShareOffersTheSentenceWithTheStoreLinkAndSaysWhenItWasCompleted) {
    const std::string text =
        "Enjoy a fun game of Zorbello that kids will love. Download Zorbello! For Kids Here: "
        "https://apps.apple.com/app/id0000000000";
    tapRow(7);
    auto sheet = std::dynamic_pointer_cast<UIActivityViewController>(harness.topScreen());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->activityItems(), std::vector<std::string>{text});
    ASSERT_TRUE(harness.tap("Cancel"));
    harness.advance(0.35);
    // Counts afresh at each call. The word has to match the printed line letter for letter, so its
    // spelling here and in the app must change together.
    auto countCompleted = [&] {
        return std::count(harness.consoleLines().begin(), harness.consoleLines().end(), "Complited");
    };
    EXPECT_EQ(countCompleted(), 0);

    // The first sheet was cancelled and must leave the count at 0; copying in the second brings it
    // to 1, so only a completed share is reported.
    tapRow(7);
    ASSERT_TRUE(harness.tap("Copy"));
    harness.advance(0.35);
    EXPECT_EQ(UIPasteboard::general()->string(), text);
    EXPECT_EQ(countCompleted(), 1);
    EXPECT_EQ(harness.topScreen(), profile);
}

TEST_F(ProfileVCTests, TheDoneItemAndTheDoneButtonBothClose) {
    ASSERT_TRUE(harness.tap(profile->btnDone.lock()));
    harness.advance(0.35);
    auto home = harness.topScreen();
    EXPECT_EQ(home->className(), "HomeVC");

    // The first profile was closed by its button, so the second way out, the bar item's action, is
    // tried on a new one.
    auto again = instantiateFromNib<ProfileVC>();
    home->present(std::make_shared<UINavigationController>(again), true);
    harness.advance(0.35);
    again->leftBarButtonAction(nullptr);
    harness.advance(0.35);
    EXPECT_EQ(harness.topScreen(), home);
}

} // namespace
