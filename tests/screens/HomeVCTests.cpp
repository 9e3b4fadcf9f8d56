/*
 * Checks the home screen's grid: its sizes on three devices, its scrolling under the navigation
 * bar, the order of its tiles, what taps open and how the screen is released. launchHome() starts
 * the app and takes the screen from the root navigation controller, while the last test puts the
 * screen into a bare window with no app behind it. Checks repeated per device each run in a fresh
 * process. Where a test goes through all rows, it scrolls each one into view before asking for its
 * cell.
 */
#include "app/AppDelegate.h"
#include "data/CategoryDataModel.h"
#include "game/StartVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UINib.h"
#include "screens/AskYourParentsVC.h"
#include "screens/CustomWordVC.h"
#include "screens/HomeCollCell.h"
#include "screens/HomeVC.h"
#include "screens/PlayOnlineHeaderView.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/Harness.h"
#include "ui/ScreenHelpers.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Harness;

// Gives null when the root is not a navigation controller or when the first screen on its stack is
// not the home screen.
std::shared_ptr<HomeVC> launchHome(Harness& harness) {
    UserDefaults::standard().set(Value(true), "isAllSetup");
    harness.launch("AppDelegate");
    harness.advance(0.6);
    auto navigation =
        std::dynamic_pointer_cast<UINavigationController>(harness.keyWindow()->rootViewController());
    return navigation ? std::dynamic_pointer_cast<HomeVC>(navigation->viewControllers().front()) : nullptr;
}

// Counts lines rather than occurrences: a line that holds the text twice still adds one.
std::size_t linesContaining(const Harness& harness, const std::string& text) {
    std::size_t n = 0;
    for (const auto& line : harness.consoleLines())
        n += line.find(text) != std::string::npos;
    return n;
}

void expectSizes(const std::string& device, CGFloat gridWidth, CGSize tile) {
    Harness harness(device);
    auto home = launchHome(harness);
    ASSERT_TRUE(home);
    auto grid = home->collThems.lock();
    EXPECT_EQ(grid->frame().size.width, gridWidth) << device;
    auto& layout = *grid->collectionViewLayout();
    EXPECT_EQ(home->sizeForItemAt(*grid, layout, {0, 0}), tile) << device;
    EXPECT_EQ(home->referenceSizeForHeaderInSection(*grid, layout, 0), (CGSize{gridWidth, 90})) << device;
    // Two tiles a row: the second of the first row sits beside the first.
    auto first = grid->cellForItem({0, 0});
    auto second = grid->cellForItem({1, 0});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->frame().origin.y, second->frame().origin.y) << device;
    // Ending flush with the grid's right edge means that no space is left over for a third tile in
    // the row.
    EXPECT_EQ(second->frame().maxX(), gridWidth) << device;
}

// The widths are half of what remains after a gap of 10: (358 - 10) / 2 is 174, (288 - 10) / 2 is
// 139 and (992 - 10) / 2 is 491. The height does not follow the width: it is 216 on both phones
// and 350 on the tablet.
TEST(HomeVC, TwoTilesARowSizedByTheGridAndTheDevice) {
    RUN_IN_FRESH_PROCESS(expectSizes("iphone-13", 358, {174, 216}));
    RUN_IN_FRESH_PROCESS(expectSizes("iphone-se", 288, {139, 216}));
    RUN_IN_FRESH_PROCESS(expectSizes("ipad-pro-12.9", 992, {491, 350}));
}

void expectTilesScrollUnderTheBar(const std::string& device) {
    Harness harness(device);
    auto home = launchHome(harness);
    ASSERT_TRUE(home);
    auto grid = home->collThems.lock();
    auto bar = home->navigationController()->navigationBar();
    auto window = harness.keyWindow();
    // At rest the header starts right under the bar with its large title.
    auto header = grid->supplementaryView(UICollectionView::elementKindSectionHeader, {0, 0});
    ASSERT_TRUE(header);
    // Measured before scrolling, because the bar gets shorter as its large title collapses and the
    // two lower edges are compared afterwards.
    const CGFloat expandedBottom = bar->convertRect(bar->bounds(), window.get()).maxY();
    EXPECT_NEAR(header->convertRect(header->bounds(), window.get()).minY(), expandedBottom, 0.5) << device;
    // Scrolled on, the title collapses and the tiles go on right up to the bar, and under it.
    grid->setContentOffset({0, grid->contentOffset().y + 300});
    harness.advance(0);
    const CGFloat collapsedBottom = bar->convertRect(bar->bounds(), window.get()).maxY();
    EXPECT_LT(collapsedBottom, expandedBottom) << device;
    // The grid's own area has to reach the collapsed bar, otherwise its tiles would be clipped
    // below it however far they are scrolled.
    EXPECT_LE(grid->convertRect(grid->bounds(), window.get()).minY(), collapsedBottom) << device;
    bool tileUnderTheBar = false;
    for (const auto& cell : grid->visibleCells()) {
        const CGRect frame = cell->convertRect(cell->bounds(), window.get());
        // A tile counts when the bar's lower edge runs through it, with its top above the edge and
        // its bottom below. One such tile is enough.
        tileUnderTheBar |= frame.minY() < collapsedBottom && frame.maxY() > collapsedBottom;
    }
    EXPECT_TRUE(tileUnderTheBar) << device << ": no theme band between the bar and the tiles";
}

TEST(HomeVC, TilesScrollUpToAndUnderTheCollapsedBar) {
    RUN_IN_FRESH_PROCESS(expectTilesScrollUnderTheBar("iphone-13"));
    RUN_IN_FRESH_PROCESS(expectTilesScrollUnderTheBar("iphone-se"));
    RUN_IN_FRESH_PROCESS(expectTilesScrollUnderTheBar("ipad-pro-12.9"));
}

TEST(HomeVC, TwentyTilesInCatalogueOrderWithTheirPicturesAndNames) {
    Harness harness;
    auto home = launchHome(harness);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->title(), "Zorbello Kids");
    auto grid = home->collThems.lock();
    EXPECT_EQ(grid->contentInset(), (UIEdgeInsets{0, 0, 200, 0}));
    EXPECT_EQ(home->navigationItem()->leftBarButtonItem()->title(), "\xF4\x80\x8C\x87");
    ASSERT_EQ(grid->numberOfItems(0), 20);
    const auto& catalogue = appDelegate()->arrAllAffirmations;
    for (int row = 0; row < 20; ++row) {
        // Going through the rows in turn also covers reused cells, which must take on the name and
        // picture of their new row.
        grid->scrollToItem({row, 0}, false);
        harness.advance(0);
        auto cell = std::dynamic_pointer_cast<HomeCollCell>(grid->cellForItem({row, 0}));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->lblName.lock()->text(), catalogue[static_cast<std::size_t>(row)]->categoryName);
        EXPECT_TRUE(cell->imgCategory.lock()->image())
            << catalogue[static_cast<std::size_t>(row)]->categoryName;
    }
    // A tile that finds no picture prints its name to the console, as the next test shows, so a
    // line with this name would mean a missing picture.
    EXPECT_EQ(linesContaining(harness, "ANIMALS"), 0u) << "every picture is in the bundle";
}

TEST(HomeVC, ATileWithoutAPictureShowsNoneAndSaysItsName) {
    Harness harness;
    launchHome(harness);
    // The cell is taken straight from its nib, without a grid, because it needs a category whose
    // picture does not exist.
    auto objects = UINib::nibWithName("HomeCollCell")->instantiate(nullptr);
    ASSERT_TRUE(objects);
    auto cell = std::dynamic_pointer_cast<HomeCollCell>(objects->front());
    ASSERT_TRUE(cell);
    cell->configure(CategoryDataModel("NO SUCH PICTURE (Locked)", {"A"}, "NO SUCH PICTURE (Locked)", ""));
    // The " (Locked)" ending is dropped for the label as well as for the console line, so both
    // expect the shorter name.
    EXPECT_EQ(cell->lblName.lock()->text(), "NO SUCH PICTURE");
    EXPECT_FALSE(cell->imgCategory.lock()->image());
    EXPECT_EQ(harness.consoleLines().back(), "NO SUCH PICTURE");
}

TEST(HomeVC, TheHeaderOpensTheEditorTheGlyphTheGateAndATileItsPreGameScreen) {
    Harness harness;
    auto home = launchHome(harness);
    auto grid = home->collThems.lock();
    // The header comes back many times; a tap still runs its action once.
    for (int i = 0; i < 3; ++i)
        home->viewForSupplementaryElementOfKind(*grid, UICollectionView::elementKindSectionHeader, {0, 0});
    ASSERT_TRUE(harness.tap("✏️ Make your own words"));
    harness.advance(0.5);
    auto editor = std::dynamic_pointer_cast<CustomWordVC>(harness.topScreen());
    ASSERT_TRUE(editor);
    // The presenter is the navigation controller around the home screen, not the home screen
    // itself.
    EXPECT_EQ(editor->navigationController()->presentingViewController(), home->navigationController());
    // Closed without animation and settled, so that the home screen's bar can be tapped next.
    editor->dismiss(false);
    harness.settle();

    ASSERT_TRUE(harness.tap("\xF4\x80\x8C\x87"));
    harness.advance(0.5);
    auto gate = std::dynamic_pointer_cast<AskYourParentsVC>(harness.topScreen());
    ASSERT_TRUE(gate);
    gate->dismiss(false);
    harness.settle();
    EXPECT_EQ(harness.topScreen(), home);

    // A tile opens the pre-game screen with that very category, in a navigation controller.
    ASSERT_TRUE(harness.tap(grid->cellForItem({1, 0})));
    harness.advance(0.5);
    auto start = std::dynamic_pointer_cast<StartVC>(harness.topScreen());
    ASSERT_TRUE(start);
    EXPECT_EQ(start->categoryObj, home->arrCategories[1]);
    EXPECT_TRUE(start->navigationController());
}

TEST(HomeVC, EachAppearanceAddsAReloadRegistration) {
    Harness harness;
    auto home = launchHome(harness);
    // Beside what the base screen registers on each appearance, one more for "ReloadCollection".
    auto plain = std::make_shared<ParentViewController>();
    auto& center = NotificationCenter::defaultCenter();
    // Counts are compared as differences, because the launch has already made the home screen
    // appear and register.
    const auto homeBefore = center.registrationCount(home.get());
    const auto plainBefore = center.registrationCount(plain.get());
    for (int i = 0; i < 3; ++i) {
        home->viewWillAppear(false);
        plain->viewWillAppear(false);
    }
    // If the base class adds n registrations at each appearance, three appearances add 3n to the
    // plain screen and 3n + 3 to the home screen. Subtracting leaves 3, whatever n is.
    EXPECT_EQ((center.registrationCount(home.get()) - homeBefore) -
                  (center.registrationCount(plain.get()) - plainBefore),
              3u);
    // Several registrations now answer this one post, and the grid must still hold its twenty
    // items after the repeated reloads.
    NotificationCenter::defaultCenter().post("ReloadCollection");
    harness.advance(0);
    EXPECT_EQ(home->collThems.lock()->numberOfItems(0), 20);
    // A weak pointer, so the check does not itself keep the screen alive. The app's hold ends when
    // the root controller is replaced and the test's own when home is reset, so both have to
    // happen before the pointer can expire.
    std::weak_ptr<HomeVC> gone = home;
    appDelegate()->setupRootViewController();
    home.reset();
    harness.advance(0.7);
    EXPECT_TRUE(gone.expired());
    // Posted once more with the screen gone: a registration that still reached it would call into
    // a destroyed object.
    NotificationCenter::defaultCenter().post("ReloadCollection");
    harness.advance(0);
}

TEST(HomeVC, WithoutTheApplicationDelegateTheGridHasOnlyItsHeader) {
    Harness harness;
    // Nothing is launched here, so there is no delegate to supply the catalogue and the window has
    // to be made by hand.
    auto window = std::make_shared<UIWindow>();
    auto home = instantiateFromNib<HomeVC>();
    window->setRootViewController(std::make_shared<UINavigationController>(home));
    window->makeKeyAndVisible();
    harness.advance(0);
    EXPECT_TRUE(home->arrCategories.empty());
    auto grid = home->collThems.lock();
    EXPECT_EQ(grid->numberOfItems(0), 0);
    // The header does not depend on the number of items, so the way to the word editor remains in
    // an empty grid.
    EXPECT_TRUE(grid->supplementaryView(UICollectionView::elementKindSectionHeader, {0, 0}));
}

} // namespace
