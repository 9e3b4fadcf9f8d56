/*
 * Launches an app through the placeholder delegate, draws its window off screen and compares
 * single pixels with expected colours. The fixture gives each test a fresh application and
 * delegate on a manual clock. One helper then does the launch, the drawing and the first colour
 * reading, and the image stays in the renderer for further readings.
 */
#include "platform/desktop/PlaceholderAppDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSetup.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PlaceholderAppDelegateTests : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
        DeviceProfile::select(DeviceProfile::defaultProfile());
        platform::render::setUp();
        application = std::make_shared<UIApplication>();
        delegate = std::make_shared<PlaceholderAppDelegate>();
    }
    void TearDown() override { RunLoop::main().reset(); }

    // Launches with a window whose root is `root` (none: the delegate makes its own) and draws it.
    CGColor launchAndDrawAt(std::shared_ptr<UIViewController> root, CGPoint point) {
        // With no root the delegate gets no window, so the window drawn below has to come from the
        // launch itself.
        if (root) {
            auto window = std::make_shared<UIWindow>();
            window->setRootViewController(root);
            delegate->setWindow(window);
        }
        EXPECT_TRUE(delegate->didFinishLaunchingWithOptions(*application, {}));
        delegate->window()->makeKeyAndVisible();
        // Advancing by zero runs work that is already due without moving time, so the drawing
        // below sees its results.
        RunLoop::main().advance(0);
        renderer.draw(delegate->window());
        return renderer.colorAt(point);
    }

    // The alpha is compared too, so a transparent pixel does not pass for an opaque one of the
    // same colour.
    static bool near(const CGColor& a, const CGColor& b) {
        return std::abs(a.red - b.red) < 0.05 && std::abs(a.green - b.green) < 0.05 &&
               std::abs(a.blue - b.blue) < 0.05 && std::abs(a.alpha - b.alpha) < 0.05;
    }

    std::shared_ptr<UIApplication> application;
    std::shared_ptr<PlaceholderAppDelegate> delegate;
    platform::render::OffscreenRenderer renderer{2};
};

TEST_F(PlaceholderAppDelegateTests, ABareFirstSceneShowsThePlatformBackgroundAndTheStatusBar) {
    auto bare = std::make_shared<UIViewController>();
    // The point is the centre of a 390 by 844 screen: 195 and 422 are the halves.
    const CGColor middle = launchAndDrawAt(bare, {195, 422});
    EXPECT_TRUE(near(middle, UIColor::systemBackground()->cgColor()));
    EXPECT_TRUE(near(middle, CGColor{1, 1, 1, 1})) << "light mode draws white";
    // The status bar's dark text stands on it.
    int dark = 0;
    // The renderer draws at scale 2, so half-point steps visit each pixel of the top 44 points:
    // 780 across and 88 down.
    for (CGFloat y = 0; y < 44; y += 0.5)
        for (CGFloat x = 0; x < 390; x += 0.5) {
            CGColor c = renderer.colorAt({x, y});
            dark += c.red < 0.3 && c.green < 0.3 && c.blue < 0.3;
        }
    EXPECT_GT(dark, 20);
}

TEST_F(PlaceholderAppDelegateTests, ASceneWithItsOwnBackgroundKeepsIt) {
    auto coloured = std::make_shared<UIViewController>();
    coloured->view()->setBackgroundColor(UIColor::red());
    EXPECT_TRUE(near(launchAndDrawAt(coloured, {195, 422}), CGColor{1, 0, 0, 1}));
}

TEST_F(PlaceholderAppDelegateTests, NoSceneGivesAnEmptyLiveScreen) {
    EXPECT_TRUE(near(launchAndDrawAt(nullptr, {195, 422}), CGColor{1, 1, 1, 1}));
}

} // namespace
