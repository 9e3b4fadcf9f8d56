/*
 * Checks how a navigation bar with a large title shares the top of the screen with a scrolling
 * list. The parameterised fixture puts a list screen into a navigation controller and a window;
 * its tests then drag the list and compare the bar's height with the list's inset and offset. The
 * scroll position carries over from one drag to the next, so the order of steps within a test
 * matters. The last two tests build their own windows and check where bar items sit and how a long
 * large title is fitted.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

// A screen whose content is a long scroll view: its own view, or a subview filling it.
class ListScreen : public UIViewController {
public:
    explicit ListScreen(bool viewIsTheList)
        : viewIsTheList_(viewIsTheList) {}
    // The list is created here, so it is null until the screen's view has loaded.
    void loadView() override {
        list = std::make_shared<UIScrollView>(UIScreen::main()->bounds());
        // At 3000 points the content is far taller than the screen, so the longest run of drags
        // here, 30 + 16 + 200 points, does not reach its end.
        list->setContentSize({UIScreen::main()->bounds().width(), 3000});
        if (viewIsTheList_) {
            setView(list);
            return;
        }
        auto view = std::make_shared<UIView>(UIScreen::main()->bounds());
        view->addSubview(list);
        setView(view);
    }
    // When the list is the screen's own view, its frame is left alone. Otherwise the list fills
    // the view, or, when pinned, starts at the safe area's top and loses that much height: an
    // inset of 100 in a view 800 high gives y 100 and height 700.
    void viewWillLayoutSubviews() override {
        if (viewIsTheList_)
            return;
        const CGFloat top = pinnedBelowBar ? view()->safeAreaInsets().top : 0;
        list->setFrame({0, top, view()->bounds().width(), view()->bounds().height() - top});
    }
    std::shared_ptr<UIScrollView> list;
    // Read during layout, so a test that sets it after the first pass has to ask for another one.
    // It has no effect when the view is the list itself.
    bool pinnedBelowBar = false;

private:
    bool viewIsTheList_;
};

// The parameter is true when the list is the screen's own view and false when it is a subview.
class LargeTitleTest : public ::testing::TestWithParam<bool> {
protected:
    // The title and the large title preference are set before the window shows the controller, so
    // the first layout pass already works with the expanded bar. That pass also loads the screen's
    // view, which offset() relies on.
    void SetUp() override {
        screen->setTitle("Settings");
        navigation->navigationBar()->setPrefersLargeTitles(true);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutTree();
    }
    std::shared_ptr<UINavigationBar> bar() { return navigation->navigationBar(); }
    CGFloat barHeight() { return bar()->frame().height(); }
    CGFloat offset() const { return screen->list->contentOffset().y; }

    // Members are built in this order and destroyed in reverse: the harness is there before the
    // window and outlives it, and screen must precede navigation, whose initialiser uses it.
    testsupport::Harness harness; // iphone-13: 47 points of status bar
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<ListScreen> screen = std::make_shared<ListScreen>(GetParam());
    std::shared_ptr<UINavigationController> navigation = std::make_shared<UINavigationController>(screen);
};

constexpr CGFloat statusBar = 47;
// The bar's height with the whole large title showing. The status bar is not part of it, so insets
// measured from the top of the screen add statusBar.
constexpr CGFloat expanded = UINavigationBar::standardHeight + UINavigationBar::largeTitleHeight;

} // namespace

TEST_P(LargeTitleTest, TheLargeTitleCollapsesAsContentScrollsUnderItAndGrowsBackAtTheTop) {
    // At rest the content starts below the large title.
    EXPECT_EQ(barHeight(), expanded);
    EXPECT_EQ(screen->list->adjustedContentInset().top, statusBar + expanded);
    // An offset of minus the inset puts the start of the content right below the large title.
    EXPECT_EQ(offset(), -(statusBar + expanded));
    EXPECT_TRUE(bar()->titleLabel()->isHidden());
    // Part of the way: the band shrinks by as much, the large title going under the bar.
    harness.drag({200, 600}, {200, 570}, 5, 1.0);
    EXPECT_EQ(barHeight(), expanded - 30);
    // The large title takes the whole loss of 30 points, and the standard part of the bar keeps
    // its height.
    EXPECT_EQ(bar()->largeTitleShownHeight(), UINavigationBar::largeTitleHeight - 30);
    EXPECT_TRUE(bar()->titleLabel()->isHidden());
    // Nearly gone: the small title fades in.
    harness.drag({200, 600}, {200, 584}, 5, 1.0);
    // This drag adds 16 points to the 30 before it. With 46 scrolled and 6 left, the large title's
    // full height works out as 52.
    EXPECT_EQ(bar()->largeTitleShownHeight(), 6);
    EXPECT_FALSE(bar()->titleLabel()->isHidden());
    EXPECT_DOUBLE_EQ(bar()->titleLabel()->alpha(), 0.5);
    // All the way: the standard bar with its title.
    harness.drag({200, 600}, {200, 400}, 5, 1.0);
    // The drag is far longer than the 6 points left, so the bar must stop at its standard height
    // and not shrink further.
    EXPECT_EQ(barHeight(), UINavigationBar::standardHeight);
    EXPECT_FALSE(bar()->titleLabel()->isHidden());
    // What is laid out against the safe area does not move meanwhile.
    EXPECT_EQ(screen->view()->safeAreaInsets().top, statusBar + expanded);
    // Back at the top, it grows back, as the content eases there too.
    screen->list->setContentOffset(screen->list->minimumContentOffset(), true);
    // The scroll back is animated, so the heights are compared after its full duration has run.
    harness.advance(UIScrollView::contentOffsetAnimationDuration);
    EXPECT_EQ(barHeight(), expanded);
    EXPECT_TRUE(bar()->titleLabel()->isHidden());
    // Pulled down past the top it stretches, and comes back with the content.
    harness.drag({200, 300}, {200, 400}, 5, 1.0);
    EXPECT_GT(barHeight(), expanded);
    harness.advance(1);
    EXPECT_EQ(barHeight(), expanded);
    EXPECT_EQ(offset(), -(statusBar + expanded));
}

TEST_P(LargeTitleTest, AScreenThatNeverShowsALargeTitleKeepsTheStandardBar) {
    screen->navigationItem()->setLargeTitleDisplayMode(UINavigationItem::LargeTitleDisplayMode::never);
    // The mode changes after the fixture's first layout, so a new pass is needed before the bar's
    // height is read.
    window->layoutTree();
    EXPECT_EQ(barHeight(), UINavigationBar::standardHeight);
    // The content inset follows the bar, and the content stays at its top.
    EXPECT_EQ(screen->list->adjustedContentInset().top, statusBar + UINavigationBar::standardHeight);
    EXPECT_EQ(offset(), -(statusBar + UINavigationBar::standardHeight));
    harness.drag({200, 600}, {200, 500}, 5, 1.0);
    EXPECT_EQ(barHeight(), UINavigationBar::standardHeight);
    EXPECT_FALSE(bar()->titleLabel()->isHidden());
}

TEST_P(LargeTitleTest, BelowAnOpaqueBarTheLargeTitleStays) {
    bar()->setTranslucent(false);
    // Changing the bar's translucency moves the screen itself, so the controller's view is marked
    // for layout before the pass.
    navigation->view()->setNeedsLayout();
    window->layoutTree();
    // The screen starts below the bar, so its content keeps no inset for it.
    EXPECT_EQ(screen->view()->frame().minY(), statusBar + expanded);
    EXPECT_EQ(screen->list->adjustedContentInset().top, 0);
    harness.drag({200, 600}, {200, 400}, 5, 1.0);
    // With no inset the list rests at offset 0, so a drag of 200 points ends at exactly 200, while
    // the bar keeps its full height.
    EXPECT_EQ(offset(), 200);
    EXPECT_EQ(barHeight(), expanded);
}

// A list in the screen's view pinned to the safe area, below the bar.
class PinnedListTest : public LargeTitleTest {};

TEST_P(PinnedListTest, AListPinnedBelowTheBarStaysWhileTheLargeTitleCollapsesAboveIt) {
    screen->pinnedBelowBar = true;
    // The fixture has already laid everything out with the list at the top, so both views are
    // marked again for the flag to take effect.
    screen->view()->setNeedsLayout();
    navigation->view()->setNeedsLayout();
    window->layoutTree();
    // Converting to a null view gives window coordinates, which can be compared before and after
    // the bar changes height.
    const CGRect place = screen->list->convertRect(screen->list->bounds(), nullptr);
    EXPECT_EQ(place.minY(), statusBar + expanded);
    EXPECT_EQ(screen->list->adjustedContentInset().top, 0);
    harness.drag({200, 600}, {200, 570}, 5, 1.0);
    EXPECT_EQ(offset(), 30);
    EXPECT_EQ(barHeight(), expanded - 30);
    harness.drag({200, 600}, {200, 400}, 5, 1.0);
    // A fresh pass runs the screen's layout code again with the bar collapsed. The list stays
    // where it was only if the safe area it reads still counts the expanded bar.
    window->layoutTree();
    EXPECT_EQ(barHeight(), UINavigationBar::standardHeight);
    EXPECT_EQ(screen->list->convertRect(screen->list->bounds(), nullptr), place);
    screen->list->setContentOffset({0, 0}, true);
    harness.advance(UIScrollView::contentOffsetAnimationDuration);
    EXPECT_EQ(barHeight(), expanded);
}

INSTANTIATE_TEST_SUITE_P(Content, LargeTitleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ViewIsTheList" : "ListInTheView"; });
// A suite of its own, because pinning has a meaning only for a list inside the view; the true case
// would skip the frame code altogether.
INSTANTIATE_TEST_SUITE_P(Content, PinnedListTest, ::testing::Values(false));

// An item lines up with the large title under it; the back chevron keeps to the edge.
TEST(NavigationBarItems, AnItemLinesUpWithTheLargeTitleAndTheBackChevronKeepsToTheEdge) {
    testsupport::Harness harness;
    auto first = std::make_shared<UIViewController>();
    first->setTitle("Settings");
    first->navigationItem()->setLeftBarButtonItem(
        std::make_shared<UIBarButtonItem>("Done", UIBarButtonItem::Style::done, nullptr, Selector()));
    auto navigation = std::make_shared<UINavigationController>(first);
    navigation->navigationBar()->setPrefersLargeTitles(true);
    auto window = std::make_shared<UIWindow>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    window->layoutTree();
    auto done = harness.viewWithText("Done");
    auto title = harness.viewWithText("Settings");
    ASSERT_TRUE(done && title);
    auto bar = navigation->navigationBar();
    // Both left edges are measured in the bar's coordinates, since the two views may sit at
    // different depths within it.
    EXPECT_EQ(done->convertRect(done->bounds(), bar.get()).minX(), 16);
    EXPECT_EQ(title->convertRect(title->bounds(), bar.get()).minX(), 16);

    auto second = std::make_shared<UIViewController>();
    second->setTitle("General");
    navigation->pushViewController(second, false);
    window->layoutTree();
    std::vector<CGFloat> buttons;
    // Comparing the whole list checks number and place together: a "Done" button left visible from
    // the first screen would add a second entry.
    for (const auto& view : bar->subviews())
        if (std::dynamic_pointer_cast<UIButton>(view) && !view->isHidden())
            buttons.push_back(view->frame().minX());
    EXPECT_EQ(buttons, std::vector<CGFloat>{8}) << "the back button alone";
}

// The title is set in a 40 point font on a small phone so that it cannot fit. The first check on
// widths proves that it really is too long; without it the test could pass with no shrinking at
// all.
TEST(NavigationBarItems, ALongLargeTitleShrinksToFitANarrowPhone) {
    testsupport::Harness harness("iphone-se");
    auto screen = std::make_shared<UIViewController>();
    screen->setTitle("Ask Your Parents");
    auto navigation = std::make_shared<UINavigationController>(screen);
    navigation->navigationBar()->setPrefersLargeTitles(true);
    navigation->navigationBar()->setLargeTitleTextAttributes(
        NSAttributedString::Attributes{{NSAttributedString::Key::font, UIFont::systemFont(40)}});
    auto window = std::make_shared<UIWindow>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    window->layoutTree();
    auto title = std::dynamic_pointer_cast<UILabel>(harness.viewWithText("Ask Your Parents"));
    ASSERT_TRUE(title);
    const CGFloat natural = title->sizeThatFits({0, 0}).width;
    ASSERT_GT(natural, title->bounds().width()) << "the title is too long at its full size";
    // The scale has to bring the natural width within the label: a text 400 wide in a label of 300
    // needs about 0.75. Half a point is allowed for rounding.
    EXPECT_LE(natural * title->fittingScale(), title->bounds().width() + 0.5) << "and whole once shrunk";
}
