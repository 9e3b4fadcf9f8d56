#include "tests/render/RenderTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"
#include "ui/Colors.h"

namespace {

using LargeTitleRenderTests = RenderTest;

// The large title "Settings" over a list of white rows on the theme colour.
class RowsScreen : public UIViewController {
public:
    void loadView() override {
        list = std::make_shared<UIScrollView>(UIScreen::main()->bounds());
        const CGFloat width = UIScreen::main()->bounds().width();
        list->setContentSize({width, 40 * 60});
        for (int row = 0; row < 40; ++row) {
            auto cell = std::make_shared<UIView>(CGRect{16, row * 60.0, width - 32, 50});
            cell->setBackgroundColor(UIColor::white());
            list->addSubview(cell);
        }
        list->setBackgroundColor(themeColor());
        setView(list);
        setTitle("Settings");
    }
    std::shared_ptr<UIScrollView> list;
};

TEST_P(LargeTitleRenderTests, TheBarCollapsesUnderScrolledContentWithItsIndicatorShowing) {
    auto screenController = std::make_shared<RowsScreen>();
    auto navigation = std::make_shared<UINavigationController>(screenController);
    navigation->navigationBar()->setPrefersLargeTitles(true);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    RunLoop::main().advance(0.1);
    auto bar = navigation->navigationBar();
    const CGFloat top = UIScreen::main()->safeAreaInsets().top;
    const CGRect standardBand(0, top, screen.width, UINavigationBar::standardHeight);
    const CGRect largeBand(0, top + UINavigationBar::standardHeight, screen.width,
                           UINavigationBar::largeTitleHeight);
    const CGColor theme = themeColor()->cgColor();

    draw();
    renderer->writePNG(std::string(ZB_TEST_BINARY_DIR) + "/render-LargeTitle-expanded-" + GetParam() +
                       ".png");
    // Expanded: the large title in its band, the bar's light background down to its bottom,
    // the first row below it; no small title.
    EXPECT_GT(countNear(largeBand, kBlack, 0.1), 200);
    EXPECT_EQ(countNear(standardBand, kBlack, 0.1), 0);
    EXPECT_COLOR(at(8, largeBand.maxY() - 2), kWhite);
    EXPECT_COLOR(at(8, largeBand.maxY() + 5), theme);
    EXPECT_COLOR(at(screen.width / 2, largeBand.maxY() + 25), kWhite);

    // A finger holds the content 200 points up: the standard bar, its title, the indicator.
    window->touchBegan(1, {100, 500});
    RunLoop::main().advance(0.1);
    window->touchMoved(1, {100, 300});
    RunLoop::main().advance(0.1);
    ASSERT_EQ(bar->frame().height(), UINavigationBar::standardHeight);
    draw();
    renderer->writePNG(std::string(ZB_TEST_BINARY_DIR) + "/render-LargeTitle-collapsed-" + GetParam() +
                       ".png");
    const auto& title = bar->titleLabel();
    ASSERT_FALSE(title->isHidden());
    EXPECT_GT(countNear(title->convertRect(title->bounds(), nullptr), kBlack, 0.1), 60);
    // The rows pass under the bar, which covers them; the band below it shows the content.
    EXPECT_COLOR(at(8, standardBand.maxY() - 2), kWhite);
    EXPECT_COLOR(at(8, standardBand.maxY() + 5), theme);
    EXPECT_EQ(countNear(largeBand, kBlack, 0.1), 0);
    // The indicator: a dark rounded bar along the right edge, below the bar's large band.
    const auto indicator = screenController->list->verticalScrollIndicatorFrame();
    ASSERT_TRUE(indicator);
    const CGRect shown = screenController->list->convertRect(*indicator, nullptr);
    EXPECT_GE(shown.minY(), largeBand.maxY());
    const CGColor ink = at(shown.midX(), shown.midY());
    EXPECT_LT(ink.red + ink.green + ink.blue, theme.red + theme.green + theme.blue - 0.2) << describe(ink);

    // Let go, it fades and rests; back at the top, the large title is back.
    window->touchEnded(1, {100, 300});
    RunLoop::main().advance(2);
    EXPECT_EQ(screenController->list->scrollIndicatorAlpha(), 0);
    draw();
    EXPECT_COLOR(at(shown.midX(), shown.midY()), theme);
    screenController->list->setContentOffset(screenController->list->minimumContentOffset(), true);
    RunLoop::main().advance(1);
    draw();
    EXPECT_GT(countNear(largeBand, kBlack, 0.1), 200);
}

INSTANTIATE_TEST_SUITE_P(Profiles, LargeTitleRenderTests,
                         ::testing::Values("iphone-se", "iphone-13", "ipad-pro-12.9"));

} // namespace
