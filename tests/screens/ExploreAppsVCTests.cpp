/*
 * Checks the list of apps: its rows, the store pages they open and how the screen is left. The
 * fixture launches the app and keeps the root navigation controller, onto which most checks push
 * the screen. Some calls go straight to the screen's own methods, to reach a row beyond the list
 * or a button action without a tap. The addresses opened are recorded by the harness, so the tests
 * compare that record instead of leaving the app.
 */
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "screens/ExploreAppsCell.h"
#include "screens/ExploreAppsVC.h"
#include "tests/support/Harness.h"
#include "ui/ScreenHelpers.h"

#include <gtest/gtest.h>

using testsupport::Harness;

namespace {

class ExploreAppsVCTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The harness member already exists at this point, and the flag must be stored before the
        // launch for the app to go straight to Home.
        UserDefaults::standard().set(Value(true), "isAllSetup");
        ASSERT_TRUE(h.launch("AppDelegate"));
        h.advance(0.6);
        navigation = std::dynamic_pointer_cast<UINavigationController>(h.keyWindow()->rootViewController());
        ASSERT_TRUE(navigation);
    }

    // Pushed onto the home screen's stack, so "Done" has a screen to go back to.
    std::shared_ptr<ExploreAppsVC> push() {
        auto screen = instantiateFromNib<ExploreAppsVC>();
        navigation->pushViewController(screen, false);
        h.advance(0.5);
        return screen;
    }

    // Declared before the navigation pointer, so that pointer is released first and the app
    // outlives it.
    Harness h;
    std::shared_ptr<UINavigationController> navigation;
};

} // namespace

TEST_F(ExploreAppsVCTest, SixRowsOfAHundredAndFiftyPointsUnderATenPointInset) {
    auto screen = instantiateFromNib<ExploreAppsVC>();
    // Loads the view without putting it on screen, which is enough to fill the rows. The clock has
    // not moved yet, so the top inset can be seen at 0 before it becomes 10.
    screen->view();
    EXPECT_EQ(screen->arrAppsData.size(), 6u) << "the rows are there once the view has loaded";
    auto table = screen->tblApps.lock();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->contentInset().top, 0) << "the inset follows after the current pass";
    navigation->pushViewController(screen, false);
    h.advance(0.5);
    EXPECT_EQ(screen->title(), "Explore Apps");
    EXPECT_EQ(table->contentInset(), (UIEdgeInsets{10, 0, 0, 0}));
    ASSERT_EQ(table->numberOfRows(0), 6);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(table->rectForRow({row, 0}).height(), 150);
        // The six rows take 900 points, more than may be in view, and a table has cells just for
        // rows in sight, so each row is scrolled to before its cell is read.
        table->scrollToRow({row, 0}, UITableView::ScrollPosition::none, false);
        h.settle();
        auto cell = std::dynamic_pointer_cast<ExploreAppsCell>(table->cellForRow({row, 0}));
        ASSERT_TRUE(cell) << row;
        const AppDataModel& app = screen->arrAppsData[static_cast<std::size_t>(row)];
        EXPECT_EQ(cell->lblTitle.lock()->text(), app.title);
        EXPECT_EQ(cell->lblDesc.lock()->text(), app.desc);
        EXPECT_TRUE(cell->imgApp.lock()->image()) << app.image << " is in the bundle";
    }
}

TEST_F(ExploreAppsVCTest, ARowOpensItsStorePageOnlyWhenTheSystemCanOpenIt) {
    auto screen = push();
    auto table = screen->tblApps.lock();
    for (int row = 0; row < 6; ++row)
        screen->didSelectRowAt(*table, {row, 0});
    const auto opened = h.urlOpener().opened();
    ASSERT_EQ(opened.size(), 6u);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(opened[static_cast<std::size_t>(row)],
                  "https://apps.apple.com/app/id000000000" + std::to_string(row + 1));
    // One past the last row, index 5. The call must be harmless and open nothing.
    screen->didSelectRowAt(*table, {6, 0});
    // From here on https addresses are turned down, so choosing row 0 again leaves the count at
    // the six from the loop.
    h.urlOpener().acceptOnly({"mailto"});
    screen->didSelectRowAt(*table, {0, 0});
    EXPECT_EQ(h.urlOpener().opened().size(), 6u);
    EXPECT_EQ(h.topScreen(), screen) << "nothing is shown";
}

TEST_F(ExploreAppsVCTest, DonePopsThePushedScreenAndLeavesAnOnlyScreenInPlace) {
    auto screen = push();
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem()->title(), "Done");
    ASSERT_TRUE(h.tap("Done"));
    h.advance(0.5);
    EXPECT_NE(navigation->topViewController(), screen);
    // This one is the root of its own navigation controller, so there is no earlier screen to go
    // back to.
    auto alone = instantiateFromNib<ExploreAppsVC>();
    navigation->present(std::make_shared<UINavigationController>(alone), false);
    h.advance(0.5);
    alone->leftBarButtonAction(nullptr);
    // The right button's action is tried as well; after both calls the screen must still be on
    // top.
    alone->rightBarButtonAction(nullptr);
    h.advance(0.5);
    EXPECT_EQ(h.topScreen(), alone);
}
