/*
 * These tests open the start screen, either by tapping a category on the home screen or by
 * presenting it directly, then check its texts, the time stepper and the layout. Tapping start
 * leads to the game screen, which must receive the chosen time. Size-dependent checks compare
 * screenHeight() with the profile they need, because the harness of a later test cannot change
 * that value within a process. After a screen is presented or closed, simulated time has to
 * advance before the next step.
 */
#include "tests/game/GameFlow.h"

#include "app/AppDelegate.h"
#include "data/CategoryDataModel.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "ui/DeviceGlobals.h"
#include "ui/ScreenHelpers.h"

using namespace gameflow;
using testsupport::Harness;

namespace {

// The screen-size globals are fixed by their first use in a process; ctest runs every test in
// a process of its own, so a test for another profile can only check it when run that way.
#define SKIP_UNLESS_PROFILE_HEIGHT(height)                                                                   \
    if (screenHeight() != (height))                                                                          \
    GTEST_SKIP() << "the screen globals were fixed by another profile in this process"

// Puts the screen in a navigation controller on top of whatever is showing. Both fields are set
// before presenting, so they are in place whenever the view loads. Advancing 0.35 s lets the
// transition finish, so that the caller can tap right away.
std::shared_ptr<StartVC> presentStart(Harness& h, bool custom, std::shared_ptr<CategoryDataModel> category) {
    auto start = instantiateFromNib<StartVC>();
    start->isCustomWord = custom;
    start->categoryObj = std::move(category);
    h.topScreen()->present(std::make_shared<UINavigationController>(start), true);
    h.advance(0.35);
    return start;
}

} // namespace

TEST(StartVC, PlusAndMinusStepByThirtySecondsBetweenHalfAMinuteAndThree) {
    Harness h;
    launchToHome(h);
    auto start = openCategory(h, "ANIMALS");
    ASSERT_TRUE(start);
    EXPECT_EQ(textOf(start->lblTitle), "ANIMALS");
    EXPECT_FALSE(textOf(start->lblDesc).empty());
    EXPECT_TRUE(h.viewWithText("Close"));
    // The button's text is the minus sign U+2212, not the ASCII hyphen, and the tap looks for
    // exactly that text.
    ASSERT_TRUE(h.tap("\u2212"));
    EXPECT_EQ(textOf(start->lblTime), "00:30");
    ASSERT_TRUE(h.tap("\u2212"));
    // Half a minute is the lower limit, so a second tap changes nothing.
    EXPECT_EQ(textOf(start->lblTime), "00:30");
    // From 00:30, five taps add 30 s each and reach 03:00. The sixth stays at that upper limit.
    const char* up[] = {"01:00", "01:30", "02:00", "02:30", "03:00", "03:00"};
    for (const char* text : up) {
        ASSERT_TRUE(h.tap("+"));
        EXPECT_EQ(textOf(start->lblTime), text);
    }
    // The number behind the label stops at the limit too: 180 s is 03:00.
    EXPECT_EQ(start->currentTimeSeconds, 180);
    // Start hands over what is shown, as the first game of a chain.
    auto game = startGame(h);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->gameCounter, 180);
    EXPECT_EQ(game->gameDuration, 180);
    EXPECT_EQ(game->gamePlayCount, 1);
    EXPECT_FALSE(game->isCustomWord);
    EXPECT_EQ(game->modalPresentationStyle(), UIModalPresentationStyle::overCurrentContext);
    EXPECT_EQ(game->modalTransitionStyle(), UIModalTransitionStyle::crossDissolve);
    EXPECT_TRUE(game->hidesBottomBarWhenPushed());
    EXPECT_EQ(game->navigationController()->modalPresentationStyle(),
              isPad() ? UIModalPresentationStyle::overFullScreen : UIModalPresentationStyle::automatic);
    // The log holds this one event for the whole run, so opening the category and stepping the
    // time log nothing.
    EXPECT_EQ(h.loggedEvents(), std::vector<std::string>{"start_button"});
}

TEST(StartVC, TheUsersOwnWordsShowTheirTextsEvenWithACategorySet) {
    Harness h;
    launchToHome(h);
    // A real category with texts of its own, so the expectations below fail if it wins over the
    // custom flag.
    auto category = appDelegate()->arrAllAffirmations.at(1);
    auto start = presentStart(h, true, category);
    EXPECT_EQ(textOf(start->lblTitle), "CUSTOM WORDS");
    EXPECT_EQ(textOf(start->lblDesc), "Customize your own words below!");
    EXPECT_EQ(start->imgCategory.lock()->image(), UIImage::named("icon_customword"));
    // A category without texts or image shows empty texts and no picture.
    ASSERT_TRUE(h.tap("Close"));
    // The closing transition has to end first, because the next start screen is presented on
    // whichever screen is then on top.
    h.advance(0.35);
    // This category exists but all its texts are empty, which is a different case from a null
    // category.
    auto bare =
        presentStart(h, false, std::make_shared<CategoryDataModel>("", std::vector<std::string>{}, "", ""));
    EXPECT_EQ(textOf(bare->lblTitle), "");
    EXPECT_EQ(textOf(bare->lblDesc), "");
    EXPECT_FALSE(bare->imgCategory.lock()->image());
    ASSERT_TRUE(h.tap("Close"));
    h.advance(0.35);
    // Both start screens are gone and nothing is left above the home screen.
    EXPECT_EQ(h.topScreen()->className(), "HomeVC");
}

TEST(StartVC, OnATabletTheGameCoversTheFullScreen) {
    // The harness selects the device and must exist before screenHeight() is first read, since
    // that read fixes the value.
    Harness h("ipad-pro-12.9");
    SKIP_UNLESS_PROFILE_HEIGHT(1366);
    launchToHome(h);
    openCategory(h, "ANIMALS");
    auto game = startGame(h);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->navigationController()->modalPresentationStyle(),
              UIModalPresentationStyle::overFullScreen);
    // The game runs in landscape: the 1366 points that screenHeight() reports are the width here,
    // and the height is 1024.
    EXPECT_EQ(game->view()->window()->bounds(), (CGRect{0, 0, 1366, 1024}));
    EXPECT_EQ(game->view()->frame(), (CGRect{0, 0, 1366, 1024}));
}

TEST(StartVC, TheBottomSpacingIsFiftyOnlyOn667And736PointScreens) {
    struct Case {
        const char* device;
        CGFloat height;
        CGFloat spacing;
    };
    const Case cases[] = {
        {"iphone-8", 667, 50}, {"iphone-8-plus", 736, 50}, {"iphone-se", 568, 24}, {"iphone-xr", 896, 24}};
    // Records whether any row matched, so that a run that compared nothing is reported as skipped
    // instead of passed.
    bool checked = false;
    for (const auto& c : cases) {
        Harness h(c.device);
        // The height keeps its first value even though each pass builds a new harness. With 667
        // fixed, for example, only the iphone-8 row is compared and the others are passed over.
        if (screenHeight() != c.height)
            continue;
        launchToHome(h);
        auto start = openCategory(h, "ANIMALS");
        ASSERT_TRUE(start);
        EXPECT_EQ(start->cnBottomOfLastView.lock()->constant(), c.spacing) << c.device;
        checked = true;
    }
    if (!checked)
        GTEST_SKIP() << "the screen globals were fixed by another profile in this process";
}
