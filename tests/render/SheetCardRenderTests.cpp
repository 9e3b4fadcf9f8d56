/*
 * Checks that redrawing only part of the screen gives the same picture as drawing all of it while
 * a sheet lies over its presenter. The test changes one view at a time, draws with the fixture's
 * long-lived renderer, looks at the area it redrew, and compares its surface byte for byte with
 * one from a new renderer.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <cairo.h>

#include <cstring>

namespace {

using SheetCardRenderTests = RenderTest;

// Whether a frame drawn whole by a fresh renderer has the same pixels.
bool sameAsAFullFrame(const platform::render::OffscreenRenderer& drawn,
                      const std::shared_ptr<UIWindow>& window) {
    // A new renderer has no earlier frame to build on, so it must paint everything. It takes the
    // profile's scale so that both surfaces come out the same size.
    platform::render::OffscreenRenderer fresh(DeviceProfile::current().scale);
    fresh.draw(window);
    cairo_surface_t* a = drawn.surface();
    cairo_surface_t* b = fresh.surface();
    const int height = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    // Height and stride are compared first because `memcmp` reads height times stride bytes from
    // both surfaces; the `&&` stops before it when the sizes differ.
    return height == cairo_image_surface_get_height(b) && stride == cairo_image_surface_get_stride(b) &&
           std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       static_cast<std::size_t>(height * stride)) == 0;
}

} // namespace

TEST_P(SheetCardRenderTests, AChangeOnTheSheetRedrawsItsPlaceAndAChangeOnTheCardEverything) {
    auto presenter = showScreen();
    auto mark = std::make_shared<UIView>(CGRect{20, 300, 60, 60});
    mark->setBackgroundColor(std::make_shared<UIColor>(0, 0, 1, 1));
    presenter->view()->addSubview(mark);
    auto sheet = std::make_shared<UIViewController>();
    sheet->view()->setBackgroundColor(UIColor::red());
    auto box = std::make_shared<UIView>(CGRect{40, 200, 80, 40});
    box->setBackgroundColor(UIColor::white());
    sheet->view()->addSubview(box);
    presenter->present(sheet, true);
    RunLoop::main().advance(1);
    // Draws the settled sheet first, so that the next frame differs from this one only by the
    // box's colour.
    draw();

    box->setBackgroundColor(std::make_shared<UIColor>(0, 0, 1, 1));
    draw();
    const CGRect placed = box->convertRect(box->bounds(), nullptr);
    // The box is 40 points high, so the limit of 100 leaves room for some margin but not for a
    // redraw of the screen.
    EXPECT_LT(renderer->lastRedrawnArea().height(), 100) << "only the box's place";
    EXPECT_COLOR(at(placed.midX(), placed.midY()), kBlue);
    EXPECT_TRUE(sameAsAFullFrame(*renderer, window));

    // The card's views are drawn shrunk: a change there redraws the whole screen.
    mark->setBackgroundColor(UIColor::red());
    draw();
    EXPECT_EQ(renderer->lastRedrawnArea().height(), screen.height);
    EXPECT_TRUE(sameAsAFullFrame(*renderer, window));

    // So does the card going away with the sheet.
    sheet->dismiss(false);
    RunLoop::main().advance(0);
    draw();
    EXPECT_TRUE(sameAsAFullFrame(*renderer, window));
    // The point (50, 330) is the centre of the mark's frame, x 20 to 80 and y 300 to 360. Finding
    // red there shows that the presenter is back at full size with the colour it was given while
    // it was a card.
    EXPECT_COLOR(at(50, 330), kRed);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SheetCardRenderTests, ::testing::Values("iphone-se", "iphone-13"));
