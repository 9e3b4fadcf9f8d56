#include "tests/render/RenderTestSupport.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace {

using ShadowRenderTests = RenderTest;

// How dark a pixel of the white screen is (0 white, 1 black).
double darkness(const CGColor& c) {
    return 1 - (c.red + c.green + c.blue) / 3;
}

std::shared_ptr<UIView> card(const CGRect& frame) {
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(UIColor::red());
    view->layer().setShadowOpacity(0.6f);
    view->layer().setShadowRadius(8);
    view->layer().setShadowOffset({0, 6});
    return view;
}

TEST_P(ShadowRenderTests, AShadowFallsBlurredOutsideTheViewAtItsOffset) {
    auto root = showScreen()->view();
    root->addSubview(card({60, 100, 160, 100}));
    draw();
    savePNG();
    EXPECT_COLOR(at(140, 150), kRed);
    // Below the card the shadow fades with distance; above it (against the offset) it is faint.
    const double close = darkness(at(140, 203)), farther = darkness(at(140, 212)),
                 far = darkness(at(140, 230));
    EXPECT_GT(close, 0.15);
    EXPECT_LT(close, 0.6); // blurred, never the full opacity at the edge
    EXPECT_GT(close, farther);
    EXPECT_GT(farther, 0.01);
    EXPECT_LT(far, 0.01);
    EXPECT_LT(darkness(at(140, 97)), close / 2);
    // The sides get some of it, the blur reaching round the corners.
    EXPECT_GT(darkness(at(57, 150)), 0.05);
    EXPECT_COLOR(at(140, 260), kWhite);
}

TEST_P(ShadowRenderTests, TheShadowTakesTheShapeOfItsPathOrOfWhatTheViewDraws) {
    auto root = showScreen()->view();
    // A path shadow: a small circle well to the right of the view.
    auto pathed = card({20, 100, 60, 60});
    pathed->layer().setShadowOffset({0, 0});
    pathed->layer().setShadowRadius(2);
    pathed->layer().setShadowOpacity(1);
    pathed->layer().setShadowPath(CGPath::ellipse({100, 10, 40, 40}));
    root->addSubview(pathed);
    // A clear view's shadow follows its subview, not its bounds.
    auto clear = card({20, 250, 200, 100});
    clear->setBackgroundColor(nullptr);
    auto inner = std::make_shared<UIView>(CGRect{100, 0, 100, 100});
    inner->setBackgroundColor(std::make_shared<UIColor>(0, 0, 1, 1));
    clear->addSubview(inner);
    root->addSubview(clear);
    // Masking to bounds cuts the shadow away.
    auto masked = card({20, 420, 100, 60});
    masked->setClipsToBounds(true);
    root->addSubview(masked);
    draw();
    savePNG();
    EXPECT_GT(darkness(at(140, 130)), 0.8);  // the circle's middle
    EXPECT_LT(darkness(at(85, 130)), 0.02);  // beside the view, outside the circle
    EXPECT_GT(darkness(at(150, 355)), 0.15); // under the blue square
    EXPECT_LT(darkness(at(50, 355)), 0.02);  // under the clear part
    EXPECT_COLOR(at(70, 490), kWhite);
}

TEST_P(ShadowRenderTests, MovingAShadowedViewRedrawsWhereItsShadowWas) {
    auto root = showScreen()->view();
    auto view = card({60, 100, 100, 100});
    root->addSubview(view);
    draw();
    view->setFrame({60, 300, 100, 100});
    draw();
    const CGRect redrawn = renderer->lastRedrawnArea();
    EXPECT_LE(redrawn.minY(), 100);
    EXPECT_GE(redrawn.maxY(), 400 + 6 + 12);
    EXPECT_LE(redrawn.minX(), 60 - 12);
    // Nothing of the old shadow is left behind.
    EXPECT_LT(darkness(at(110, 206)), 0.01);
    EXPECT_GT(darkness(at(110, 406)), 0.15);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Profiles, ShadowRenderTests,
                         ::testing::Values("iphone-se", "iphone-13", "ipad-pro-12.9"));
