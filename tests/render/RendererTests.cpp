/*
 * Checks the renderer's basic rules with plain coloured boxes: corners, borders, alpha, order,
 * clipping, transforms, the screen's edge and scrolled rows. The tests place views on a white root
 * that fills the screen, draw, and read colours just inside or outside the expected edges, so the
 * numbers in a frame can be compared directly with those in the probes. Where a test changes
 * something after a frame, it draws again before reading.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace {

using RendererTests = RenderTest;

std::shared_ptr<UIView> box(const CGRect& frame, std::shared_ptr<UIColor> color) {
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(std::move(color));
    return view;
}

TEST_P(RendererTests, BackgroundsCornersAndBorders) {
    auto root = showScreen()->view();
    auto rounded = box({20, 100, 100, 100}, UIColor::red());
    // The corner's circle has its centre at (50, 130). The probe at (21, 101) is about 41 points
    // from it, beyond the radius of 30, so the root's white shows.
    rounded->layer().setCornerRadius(30);
    rounded->layer().setBorderWidth(4);
    rounded->layer().setBorderColor(std::make_shared<UIColor>(0, 0, 1, 1));
    root->addSubview(rounded);
    draw();
    EXPECT_COLOR(at(70, 150), kRed);
    EXPECT_COLOR(at(21, 101), kWhite); // the rounded-off corner
    // The border takes up x from 20 to 24 here, and y from 196 to 200 at the bottom.
    EXPECT_COLOR(at(22, 150), kBlue);  // the border, inside the frame
    EXPECT_COLOR(at(70, 198), kBlue);
    EXPECT_COLOR(at(19, 150), kWhite); // nothing outside the frame
    EXPECT_COLOR(at(10, 60), kWhite);
}

TEST_P(RendererTests, AlphaHiddenAndOrder) {
    auto root = showScreen()->view();
    auto faded = box({0, 100, 100, 100}, UIColor::black());
    faded->setAlpha(0.5);
    root->addSubview(faded);
    auto hidden = box({150, 100, 100, 100}, UIColor::red());
    hidden->setHidden(true);
    root->addSubview(hidden);
    auto under = box({0, 250, 100, 100}, UIColor::red());
    auto over = box({50, 250, 100, 100}, std::make_shared<UIColor>(0, 0, 1, 1));
    root->addSubview(under);
    root->addSubview(over);
    draw();
    // Half black over white: 0.5 * 0 + 0.5 * 1 = 0.5.
    EXPECT_COLOR(at(50, 150), (CGColor{0.5, 0.5, 0.5, 1}));
    EXPECT_COLOR(at(200, 150), kWhite);
    // The boxes overlap from x = 50 to 100; 25 lies in the lower one alone and 75 in both.
    EXPECT_COLOR(at(25, 300), kRed);
    EXPECT_COLOR(at(75, 300), kBlue); // later subviews are on top
}

TEST_P(RendererTests, ClippingAndScrolledBounds) {
    auto root = showScreen()->view();
    auto clip = box({0, 100, 100, 100}, UIColor::white());
    clip->setClipsToBounds(true);
    // On screen the child spans x from 50 to 250 and y from 150 to 350, of which the parent,
    // ending at (100, 200), lets only a quarter of its own area show.
    clip->addSubview(box({50, 50, 200, 200}, UIColor::red()));
    root->addSubview(clip);
    auto open = box({0, 300, 100, 100}, UIColor::white());
    open->addSubview(box({50, 50, 100, 100}, std::make_shared<UIColor>(0, 0, 1, 1)));
    root->addSubview(open);
    auto scrolled = box({200, 100, 100, 100}, UIColor::white());
    scrolled->setClipsToBounds(true);
    scrolled->addSubview(box({0, 0, 100, 50}, UIColor::red()));
    // The red half would fill y from 100 to 150 on screen. The shift takes it to 50 to 100, above
    // the view, where clipping removes it, so the probe at y = 110 finds white.
    scrolled->setBounds({0, 50, 100, 100}); // content moved up by 50 points
    root->addSubview(scrolled);
    draw();
    EXPECT_COLOR(at(75, 175), kRed);
    EXPECT_COLOR(at(125, 175), kWhite); // cut at the clipping parent's edge
    EXPECT_COLOR(at(125, 375), kBlue);  // a parent that does not clip lets it show
    EXPECT_COLOR(at(250, 110), kWhite);
    EXPECT_COLOR(at(250, 160), kWhite);
}

TEST_P(RendererTests, ScaleTransformTurnsAboutTheCentre) {
    auto root = showScreen()->view();
    auto shrunk = box({0, 100, 200, 200}, UIColor::red());
    // Around the centre (100, 200) the box shrinks to x from 50 to 150 and y from 150 to 250.
    // Scaled about its top left corner instead, it would cover (45, 145) and fail there.
    shrunk->setTransform(CGAffineTransform::makeScale(0.5, 0.5));
    root->addSubview(shrunk);
    draw();
    EXPECT_COLOR(at(100, 200), kRed);
    EXPECT_COLOR(at(55, 155), kRed);
    EXPECT_COLOR(at(45, 145), kWhite);
    EXPECT_COLOR(at(155, 255), kWhite);
}

TEST_P(RendererTests, NothingIsDrawnPastTheScreen) {
    auto root = showScreen()->view();
    root->addSubview(box({-50, -50, screen.width + 100, screen.height + 100}, UIColor::red()));
    draw();
    EXPECT_EQ(cairo_image_surface_get_width(renderer->surface()), int(screen.width * renderer->scale()));
    EXPECT_COLOR(at(0, screen.height - 1), kRed);
    // Points run from 0 up to but not including the size, so this is the first one outside, and it
    // reads as fully transparent.
    EXPECT_COLOR(at(screen.width, screen.height), (CGColor{0, 0, 0, 0}));
}

TEST_P(RendererTests, BlackIsPaintedOnlyWhereTheScreenDoesNotCoverTheWindow) {
    // Paints the renderer's own surface green, a colour no view here has, so that leftovers of an
    // old frame can be recognised.
    auto fillSurface = [&] {
        cairo_t* cr = cairo_create(renderer->surface());
        cairo_set_source_rgb(cr, 0, 1, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_mark_dirty(renderer->surface());
    };
    auto root = showScreen()->view();
    draw();
    EXPECT_COLOR(at(50, 300), kWhite);

    // What a frame leaves of the old pixels never shows through a screen that is not opaque.
    root->setBackgroundColor(std::make_shared<UIColor>(1, 1, 1, 0.5));
    // The background changes before the fill, which gives the next draw something to repaint; a
    // frame without changes would leave the green alone.
    fillSurface();
    draw();
    // Half white over black gives 0.5 in each channel; over the green it would be (0.5, 1, 0.5).
    EXPECT_COLOR(at(50, 300), (CGColor{0.5, 0.5, 0.5, 1}));
    root->setBackgroundColor(UIColor::white());
    root->layer().setCornerRadius(40);
    fillSurface();
    draw();
    // With a radius of 40 this point is about 55 from the corner's centre at (40, 40), outside the
    // root, so the black beneath shows.
    EXPECT_COLOR(at(1, 1), kBlack);
    EXPECT_COLOR(at(50, 300), kWhite);
}

TEST_P(RendererTests, DrawingClearsTheRedrawFlag) {
    showScreen();
    draw();
    // Puts the static flag down, so that the colour change below is what raises it.
    UIView::markScreenDrawn();
    EXPECT_FALSE(UIView::screenNeedsRedraw());
    window->rootViewController()->view()->setBackgroundColor(std::make_shared<UIColor>(0, 0, 1, 1));
    EXPECT_TRUE(UIView::screenNeedsRedraw());
    draw();
    EXPECT_COLOR(at(100, 300), kBlue);
}

// Rows alternate red and blue, 50 points each.
class StripedRows : public UITableViewDataSource {
public:
    int numberOfRowsInSection(UITableView&, int) override { return 40; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, const IndexPath& indexPath) override {
        auto cell = table.dequeueReusableCell("UITableViewCell", indexPath);
        // Set on every call, because a reused cell may still have the colour of its former row.
        cell->setBackgroundColor(indexPath.row() % 2 ? std::make_shared<UIColor>(0, 0, 1, 1)
                                                     : UIColor::red());
        return cell;
    }
};

TEST_P(RendererTests, ScrolledTableShowsTheRowsThatMovedIntoView) {
    auto root = showScreen()->view();
    auto rows = std::make_shared<StripedRows>();
    auto table = std::make_shared<UITableView>(CGRect{0, 100, 300, 300}, UITableView::Style::plain);
    // The identifier must match the one cellForRowAt asks for, and be registered before
    // reloadData() requests cells.
    table->registerClass("UITableViewCell", "UITableViewCell");
    table->setRowHeight(50);
    table->setSeparatorStyle(UITableView::SeparatorStyle::none);
    table->setDataSource(rows);
    root->addSubview(table);
    table->reloadData();
    draw();
    // The table begins at y = 100 with rows of 50, so 125 is the middle of row 0 and 175 that of
    // row 1.
    EXPECT_COLOR(at(150, 125), kRed);
    EXPECT_COLOR(at(150, 175), kBlue);
    EXPECT_COLOR(at(150, 420), kWhite); // nothing below the table's frame
    table->scrollBy(0, 50);
    draw();
    EXPECT_COLOR(at(150, 125), kBlue);
    table->scrollBy(0, 1000);
    draw();
    // Forty rows make 2000 points, and the table shows 300, so the offset may reach 1700 and the
    // 1050 asked for in all is within range.
    ASSERT_GT(table->contentOffset().y, 1000);
    // The probe at y = 390 is 290 points below the table's top. With an offset of 1050 that is
    // 1340 / 50 = 26.8, so row 26, an even one and red.
    const int row = static_cast<int>((table->contentOffset().y + 290) / 50);
    EXPECT_COLOR(at(150, 390), row % 2 ? kBlue : kRed) << "row " << row;
    EXPECT_COLOR(at(150, 420), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Profiles, RendererTests, ::testing::Values("iphone-se", "iphone-13"));

} // namespace
