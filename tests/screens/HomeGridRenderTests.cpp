/*
 * Draws the home grid off screen on two phones and a tablet, then checks both pixels and layout.
 * One function does the work for a single device, and each device runs in a fresh process so that
 * no state of one launch reaches the next. It samples colours from the drawing for the tiles on
 * screen first, then measures the header's title, and last scrolls through the whole grid to
 * measure each name.
 */
#include "platform/desktop/SDLImageDecoder.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSetup.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "screens/HomeCollCell.h"
#include "screens/HomeVC.h"
#include "screens/PlayOnlineHeaderView.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Near white counts as white: each channel must be above 0.95, so slight rounding in the drawing
// does not matter.
bool isWhite(const CGColor& c) {
    return c.red > 0.95 && c.green > 0.95 && c.blue > 0.95;
}

// What a family sees of the home grid: white tiles on theme, each with its picture and its whole
// name, all inside the screen, the header's title whole.
void expectWholeTiles(const std::string& device) {
    testsupport::Harness harness(device);
    platform::render::setUp();
    platform::desktop::installImageDecoder();
    UserDefaults::standard().set(Value(true), "isAllSetup");
    harness.launch("AppDelegate");
    harness.advance(0.6);
    auto navigation =
        std::dynamic_pointer_cast<UINavigationController>(harness.keyWindow()->rootViewController());
    auto home = std::dynamic_pointer_cast<HomeVC>(navigation->viewControllers().front());
    ASSERT_TRUE(home);
    auto grid = home->collThems.lock();
    // Read after the harness has been built for the device, so the drawing has that device's pixel
    // density.
    const CGFloat scale = DeviceProfile::current().scale;
    platform::render::OffscreenRenderer renderer(scale);
    renderer.draw(harness.keyWindow());
    // Written before the checks, so there is a picture to look at when one of them fails. No check
    // reads the file.
    renderer.writePNG(std::string(ZB_TEST_BINARY_DIR) + "/render-home-" + device + ".png");
    const CGSize screen = UIScreen::main()->bounds().size;

    int tilesSeen = 0;
    for (const auto& cell : grid->visibleCells()) {
        auto tile = std::dynamic_pointer_cast<HomeCollCell>(cell);
        ASSERT_TRUE(tile);
        // Converted to window coordinates, because the screen's width and the colour samples below
        // are both measured there.
        const CGRect frame = tile->convertRect(tile->bounds(), harness.keyWindow().get());
        EXPECT_GE(frame.minX(), 0);
        EXPECT_LE(frame.maxX(), screen.width);
        // A tile cut off by the lower edge is skipped, since its lower sample point may lie
        // outside the drawing. The count after the loop makes sure that at least two tiles were
        // really examined.
        if (frame.maxY() > screen.height)
            continue;
        ++tilesSeen;
        auto picture = tile->imgCategory.lock();
        auto name = tile->lblName.lock();
        const CGRect pictureFrame = picture->convertRect(picture->bounds(), harness.keyWindow().get());
        // White at the centre would mean that nothing covers the white tile there. The check
        // therefore relies on pictures whose own centre is not near white.
        EXPECT_FALSE(isWhite(renderer.colorAt({pictureFrame.midX(), pictureFrame.midY()})))
            << name->text().value_or("") << " has no picture";
        EXPECT_TRUE(isWhite(renderer.colorAt({frame.minX() + 20, frame.maxY() - 3}))) << "the tile is white";
    }
    EXPECT_GE(tilesSeen, 2) << device;

    auto header = std::dynamic_pointer_cast<PlayOnlineHeaderView>(
        grid->supplementaryView(UICollectionView::elementKindSectionHeader, {0, 0}));
    ASSERT_TRUE(header);
    auto button = header->btnPlayOnline.lock();
    const CGSize title = button->titleLabel()->intrinsicContentSize();
    EXPECT_LE(title.width, button->bounds().size.width) << "the header's title is whole";

    // Every name fits its label whole, in at most two lines.
    for (int row = 0; row < grid->numberOfItems(0); ++row) {
        // A row has to be on screen to have a cell, so it is scrolled in without animation, and
        // advancing by zero lets the layout run.
        grid->scrollToItem({row, 0}, false);
        harness.advance(0);
        auto tile = std::dynamic_pointer_cast<HomeCollCell>(grid->cellForItem({row, 0}));
        ASSERT_TRUE(tile) << row;
        auto name = tile->lblName.lock();
        // Asks for the height at the label's present width; 1000 is merely a height too large to
        // limit the answer.
        const CGSize needed = name->sizeThatFits({name->bounds().size.width, 1000});
        EXPECT_LE(needed.height, name->bounds().size.height + 0.5) << name->text().value_or("");
        // The limit lies between two lines and three. With a line height of 20, two lines need 40
        // and pass, three need 60 and exceed the 44 allowed.
        EXPECT_LE(needed.height, 2.2 * name->font()->lineHeight()) << name->text().value_or("");
    }
}

TEST(HomeGridRender, TilesShowTheirPictureAndWholeNameOnASmallPhone) {
    RUN_IN_FRESH_PROCESS(expectWholeTiles("iphone-se"));
}

TEST(HomeGridRender, TilesShowTheirPictureAndWholeNameOnATallPhoneAndTheTablet) {
    RUN_IN_FRESH_PROCESS(expectWholeTiles("iphone-13"));
    RUN_IN_FRESH_PROCESS(expectWholeTiles("ipad-pro-12.9"));
}

} // namespace
