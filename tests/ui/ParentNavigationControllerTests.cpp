/*
 * Checks how a navigation controller styles its bar and how that works with the screen it shows.
 * The controller applies the light palette when its view loads; a screen that sets up the bar in
 * its own viewDidLoad must win for the values it sets, while the others stay. The remaining tests
 * cover the screen's frame and safe area under the bar, and the status bar style taken from the
 * top screen.
 */
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"
#include "ui/Colors.h"
#include "ui/ParentNavigationController.h"
#include "ui/ParentViewController.h"

#include <gtest/gtest.h>

namespace {

TEST(ParentNavigationController, StylesItsBarInTheLightPalette) {
    testsupport::Harness harness;
    auto nav = std::make_shared<ParentNavigationController>(std::make_shared<ParentViewController>());
    // Loading the view is enough to style the bar; this test needs no window.
    nav->loadViewIfNeeded();
    auto bar = nav->navigationBar();
    EXPECT_EQ(nav->view()->backgroundColor(), lightBackgroundColor());
    auto attributes = *bar->titleTextAttributes();
    // A missing key or a value of another type throws here, so it fails the test as well.
    EXPECT_EQ(std::get<std::shared_ptr<UIFont>>(attributes.at(NSAttributedString::Key::font))->pointSize(),
              20);
    EXPECT_EQ(std::get<std::shared_ptr<UIColor>>(attributes.at(NSAttributedString::Key::foregroundColor)),
              lightTextColor());
    EXPECT_EQ(bar->tintColor(), lightTextColor());
    EXPECT_EQ(bar->barTintColor(), lightBackgroundColor());
    EXPECT_TRUE(bar->isTranslucent());
    ASSERT_TRUE(bar->shadowImage());
    // An image of no size is not the same as none: the bar must have one set, and it must be
    // empty.
    EXPECT_EQ(bar->shadowImage()->size(), (CGSize{0, 0}));
    ASSERT_TRUE(bar->backgroundImage(UIBarMetrics::defaultMetrics));
    // Without the resource both are none and the platform's own indicator shows.
    bool bundled = UIImage::named("nav_back_light") != nullptr;
    EXPECT_EQ(bar->backIndicatorImage() != nullptr, bundled);
    EXPECT_EQ(bar->backIndicatorTransitionMaskImage() != nullptr, bundled);
}

// Styles the bar from its own viewDidLoad, as the screens do.
class StylingScreen : public ParentViewController {
public:
    void viewDidLoad() override {
        ParentViewController::viewDidLoad();
        setNavigationBar("Settings", true);
    }
};

TEST(ParentNavigationController, TheScreensOwnBarStyleWinsOverTheLightPalette) {
    testsupport::Harness harness;
    auto window = std::make_shared<UIWindow>();
    auto nav = std::make_shared<ParentNavigationController>(std::make_shared<StylingScreen>());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // Lets the pending work finish, so that the screen's view is loaded and its style is on the
    // bar before the checks.
    harness.settle();
    auto bar = nav->navigationBar();
    auto attributes = *bar->titleTextAttributes();
    // The screen's 17 points must replace the palette's 20; if the palette were applied after the
    // screen's style, 20 would be back.
    EXPECT_EQ(std::get<std::shared_ptr<UIFont>>(attributes.at(NSAttributedString::Key::font))->pointSize(),
              17);
    EXPECT_EQ(*std::get<std::shared_ptr<UIColor>>(attributes.at(NSAttributedString::Key::foregroundColor)),
              *UIColor::white());
    EXPECT_EQ(*bar->tintColor(), *UIColor::white());
    EXPECT_EQ(*bar->barTintColor(), *themeColor());
    // What the screen does not set stays from the palette.
    EXPECT_EQ(nav->view()->backgroundColor(), lightBackgroundColor());
    EXPECT_TRUE(bar->isTranslucent());
}

TEST(ParentNavigationController, AStyledScreenReachesUnderTheBarWithItsSafeAreaBelowIt) {
    testsupport::Harness harness;
    // The system's own plain navigation controllers as well as this class.
    for (bool parent : {false, true}) {
        SCOPED_TRACE(parent ? "ParentNavigationController" : "UINavigationController");
        auto window = std::make_shared<UIWindow>();
        auto screen = std::make_shared<StylingScreen>();
        auto nav = parent ? std::make_shared<ParentNavigationController>(screen)
                          : std::make_shared<UINavigationController>(screen);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        harness.settle();
        auto bar = nav->navigationBar();
        // The bar has to be showing, or the inset below would not be measured against a visible
        // bar.
        ASSERT_FALSE(bar->isHidden());
        EXPECT_EQ(screen->view()->frame(), window->bounds());
        // The bar's bottom edge is converted to window coordinates. As the screen's view fills the
        // window, that edge is also the distance from the view's own top.
        EXPECT_EQ(screen->view()->safeAreaInsets().top, bar->convertRect(bar->bounds(), nullptr).maxY());
    }
}

TEST(ParentNavigationController, TheStatusBarFollowsTheTopScreen) {
    testsupport::Harness harness;
    // With no screen to ask, the controller has to answer with the default style and a visible
    // status bar.
    auto empty = std::make_shared<ParentNavigationController>();
    EXPECT_EQ(empty->preferredStatusBarStyle(), UIStatusBarStyle::defaultStyle);
    EXPECT_FALSE(empty->prefersStatusBarHidden());
    auto top = std::make_shared<ParentViewController>();
    // Differs from the default style, so the check below can only pass if the controller takes the
    // answer from its top screen.
    top->statusbarStyle = UIStatusBarStyle::lightContent;
    auto nav = std::make_shared<ParentNavigationController>(top);
    EXPECT_EQ(nav->preferredStatusBarStyle(), UIStatusBarStyle::lightContent);
}

} // namespace
