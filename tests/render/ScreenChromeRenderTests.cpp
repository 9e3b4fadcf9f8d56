/*
 * Draws navigation bars, buttons, alerts, sheets and the status bar offscreen and judges them by
 * the resulting pixels. A test puts a controller or view into the fixture's window, steps the run
 * loop's clock where something animates, draws, and only then reads colours, because `at` and
 * `countNear` look at a drawn frame. Views give their bounds in their own coordinates, so these
 * are converted to window points, with a null target, before being sampled. Text and icons are
 * checked by a lower bound on the number of matching pixels.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/render/StatusBar.h"
#include "platform/uikit/UIAlertAction.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "ui/Colors.h"
#include "ui/GenericButton.h"
#include "ui/ParentNavigationController.h"
#include "ui/ParentViewController.h"

namespace {

using ScreenChromeRenderTests = RenderTest;

// Colour components run from 0 to 1, so 123 / 255.0 becomes about 0.482. The `.0` matters: with
// two integers the division would truncate to 0.
const CGColor kPill{36 / 255.0, 123 / 255.0, 160 / 255.0, 1};

// `largeTitle` is read once, while the view loads, so a test has to assign it before anything asks
// for the view. Setting it afterwards would leave the bar as it was. The black background lets
// white title pixels be told from the content.
class TitledScreen : public ParentViewController {
public:
    void viewDidLoad() override {
        ParentViewController::viewDidLoad();
        view()->setBackgroundColor(UIColor::black());
        setNavigationBar("WWWWW", largeTitle);
    }
    bool largeTitle = false;
};

TEST_P(ScreenChromeRenderTests, StyledNavigationBarShowsItsTitleInWhiteInTheBar) {
    // Both passes use the same window: the second replaces the first pass's root controller with a
    // new one, so no bar state carries over between the title sizes.
    for (bool large : {false, true}) {
        auto titled = std::make_shared<TitledScreen>();
        titled->largeTitle = large;
        auto navigation = std::make_shared<ParentNavigationController>();
        navigation->setViewControllers({titled}, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        RunLoop::main().advance(0.1);
        draw();
        savePNG();
        auto bar = navigation->navigationBar();
        ASSERT_FALSE(bar->isHidden());
        const CGRect barRect = bar->convertRect(bar->bounds(), nullptr);
        // The bar has to start below the status bar's strip and must not run past the right edge
        // of the screen.
        EXPECT_GE(barRect.minY(), UIScreen::main()->safeAreaInsets().top);
        EXPECT_LE(barRect.maxX(), screen.width);
        auto title = large ? bar->largeTitleLabel() : bar->titleLabel();
        ASSERT_TRUE(title);
        const CGRect titleRect = title->convertRect(title->bounds(), nullptr);
        // Only the standard title must overlap the bar's rectangle. For the large one the
        // expression is true wherever the label lies, and its evidence is the pixel count below.
        EXPECT_TRUE(barRect.intersects(titleRect) || large);
        // Pure white, not the light background around it.
        EXPECT_GT(countNear(titleRect, kWhite, 0.03), large ? 200 : 60) << (large ? "large" : "standard");
        // This strip lies 60 to 100 points below the bar, over the black content. The tolerance of
        // 0.15 is wider than the 0.03 used for the title, so even greyish traces of a title would
        // be counted here.
        EXPECT_EQ(countNear({0, barRect.maxY() + 60, screen.width, 40}, kWhite, 0.15), 0);
    }
}

// A pushed screen shows a back chevron: the platform's, in the bar's tint, when the bar has no
// back indicator image; the light bar's own image (in its text colour) otherwise.
TEST_P(ScreenChromeRenderTests, PushedScreensShowABackChevron) {
    const CGColor lightText{88 / 255.0, 99 / 255.0, 104 / 255.0, 1};
    struct Case {
        const char* name;
        bool styled;
        CGColor ink;
    };
    for (const auto& c : {Case{"platform", false, kRed}, Case{"light", true, lightText}}) {
        SCOPED_TRACE(c.name);
        // Both arms of the conditional must have one type, so the derived pointer converts to the
        // platform's base pointer. From here on both cases run through the same calls, and virtual
        // dispatch makes the difference.
        auto navigation = c.styled ? std::make_shared<ParentNavigationController>()
                                   : std::make_shared<UINavigationController>();
        auto first =
            c.styled ? std::make_shared<ParentViewController>() : std::make_shared<UIViewController>();
        auto second =
            c.styled ? std::make_shared<ParentViewController>() : std::make_shared<UIViewController>();
        for (const auto& screenController : {first, second})
            screenController->view()->setBackgroundColor(UIColor::white());
        // An empty back title, as the game's screens have: only the chevron shows.
        first->navigationItem()->setTitle(std::string());
        // With a single controller on the stack there is nothing to go back to, which gives a
        // baseline without a chevron.
        navigation->setViewControllers({first}, false);
        if (!c.styled)
            navigation->navigationBar()->setTintColor(UIColor::red());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        RunLoop::main().advance(0.1);
        draw();
        auto bar = navigation->navigationBar();
        ASSERT_EQ(bar->backButton(), nullptr);
        const CGRect barRect = bar->convertRect(bar->bounds(), nullptr);
        // The first 44 points of the bar, over its full height, are where a chevron would stand.
        // Fewer than 5 matching pixels here show that the more than 40 found after the push come
        // from the chevron and not from the bar itself.
        const CGRect leading{barRect.minX(), barRect.minY(), 44, barRect.height()};
        EXPECT_LT(countNear(leading, c.ink, 0.1), 5) << "no chevron on the first screen";

        // The push is not animated, so a short step of the clock is enough before the second
        // screen is drawn.
        navigation->pushViewController(second, false);
        RunLoop::main().advance(0.1);
        draw();
        savePNG();
        ASSERT_TRUE(bar->backButton());
        // The styled bar must carry an image of its own and the platform's bar none, which proves
        // that the two cases really draw different chevrons.
        EXPECT_EQ(bar->backIndicatorImage() != nullptr, c.styled);
        const CGRect button = bar->backButton()->convertRect(bar->backButton()->bounds(), nullptr);
        EXPECT_GT(countNear(button, c.ink, 0.1), 40);
        // Nothing of it spills below the bar.
        EXPECT_EQ(countNear({0, barRect.maxY() + 2, 44, 20}, c.ink, 0.1), 0);
    }
}

TEST_P(ScreenChromeRenderTests, PillButtonIsRoundedInThePillColour) {
    auto root = showScreen()->view();
    auto pill = std::make_shared<GenericButton>(CGRect{40, 300, 240, 56});
    // The test sets neither a background colour nor a corner radius, so the look checked below has
    // to come from the button itself.
    pill->setTag(GenericButton::pillTag);
    pill->setTitle("PLAY", UIControl::normal);
    pill->setTitleColor(UIColor::white(), UIControl::normal);
    root->addSubview(pill);
    draw();
    savePNG();
    // The button spans x 40 to 280 and y 300 to 356. With ends of radius 28 the left arc is
    // centred at (68, 328): the point (42, 328) is 26 points away and so inside, while (41, 301)
    // is about 38 points away and so outside. The point (279, 355) mirrors that at the right end,
    // whose centre is (252, 328).
    EXPECT_COLOR(at(60, 328), kPill);
    EXPECT_COLOR(at(42, 328), kPill);  // the round end reaches the edge at mid height
    EXPECT_COLOR(at(41, 301), kWhite); // and leaves the corners out
    EXPECT_COLOR(at(279, 355), kWhite);
    EXPECT_GT(countNear({40, 300, 240, 56}, kWhite, 0.1), 50); // the title
}

TEST_P(ScreenChromeRenderTests, AlertDimsTheScreenAndShowsItsMessageAndButton) {
    auto presenter = showScreen();
    auto alert = std::make_shared<UIAlertController>(std::nullopt, "Please add a word",
                                                     UIAlertController::Style::alert);
    alert->addAction(std::make_shared<UIAlertAction>("Okay", UIAlertAction::Style::defaultStyle, nullptr));
    presenter->present(alert, true);
    // The alert is presented with animation, so the clock has to pass its end before the panel is
    // sampled.
    RunLoop::main().advance(1);
    draw();
    savePNG();
    // The screen around the alert is dimmed; the alert's panel stays light, inside the screen.
    EXPECT_LT(at(10, screen.height - 10).red, 0.9);
    std::shared_ptr<UIView> okay;
    // Walks the view tree depth first. It is a `std::function` because the lambda must capture
    // itself to recurse, which a plain `auto` lambda cannot do. If several labels read "Okay", the
    // last one visited wins; if none does, `okay` stays null and the assertion below ends the test
    // before it is used.
    std::function<void(const std::shared_ptr<UIView>&)> find = [&](const std::shared_ptr<UIView>& v) {
        if (auto label = std::dynamic_pointer_cast<UILabel>(v); label && label->text() == "Okay")
            okay = label;
        for (auto& s : v->subviews())
            find(s);
    };
    find(window);
    ASSERT_TRUE(okay);
    const CGRect okayRect = okay->convertRect(okay->bounds(), nullptr);
    EXPECT_GE(okayRect.minX(), 0);
    EXPECT_LE(okayRect.maxX(), screen.width);
    // Above the button the panel is light, whatever text stands there.
    const CGRect above{okayRect.minX(), okayRect.minY() - 40, okayRect.width(), 30};
    // `countNear` counts device pixels while the rectangle is in points, so the area is multiplied
    // by the scale twice. A strip of 100 by 30 points at scale 3 has 27000 pixels, of which more
    // than 16200 must be white; the rest leaves room for message text.
    const CGFloat pixels = above.width() * above.height() * renderer->scale() * renderer->scale();
    EXPECT_GT(countNear(above, kWhite), 0.6 * pixels);
    // The button's title is drawn in a colour that is neither the panel nor the dimming.
    int ink = 0;
    // Sampling every half point takes about four samples per square point, so `ink` counts samples
    // and not device pixels. A dark or blue title has little red, whereas the light panel has
    // much, so the red channel alone separates them.
    for (CGFloat x = okayRect.minX(); x < okayRect.maxX(); x += 0.5)
        for (CGFloat y = okayRect.minY(); y < okayRect.maxY(); y += 0.5)
            ink += at(x, y).red < 0.5;
    EXPECT_GT(ink, 10);
}

// Hands out whatever style the test has put in the field, so the style must be assigned before the
// frame that is to show it is drawn.
class StyledScreen : public UIViewController {
public:
    UIStatusBarStyle preferredStatusBarStyle() const override { return style; }
    UIStatusBarStyle style = UIStatusBarStyle::defaultStyle;
};

TEST_P(ScreenChromeRenderTests, StatusBarFollowsThePreferredStyle) {
    const CGFloat top = UIScreen::main()->safeAreaInsets().top;
    // Background and expected ink are opposites in each case, so ink-coloured pixels in the top
    // strip can only come from the status bar. The default style is expected to use dark ink on
    // white, like `darkContent`.
    for (auto [style, background, ink] : {std::tuple{UIStatusBarStyle::lightContent, kBlack, kWhite},
                                          std::tuple{UIStatusBarStyle::darkContent, kWhite, kBlack},
                                          std::tuple{UIStatusBarStyle::defaultStyle, kWhite, kBlack}}) {
        auto screenController = std::make_shared<StyledScreen>();
        screenController->style = style;
        screenController->view()->setBackgroundColor(std::make_shared<UIColor>(background));
        window->setRootViewController(screenController);
        window->makeKeyAndVisible();
        draw();
        EXPECT_GT(countNear({0, 0, screen.width, top}, ink, 0.2), 30) << static_cast<int>(style);
        // Starts 5 points below the bar, where the plain background must be free of ink.
        EXPECT_EQ(countNear({0, top + 5, screen.width, 40}, ink, 0.2), 0);
    }
}

TEST_P(ScreenChromeRenderTests, PageSheetRisesWithRoundedCornersOverTheScreenPushedBack) {
    auto presenter = showScreen();
    auto sheet = std::make_shared<UIViewController>();
    sheet->view()->setBackgroundColor(UIColor::red());
    presenter->present(sheet, true);
    // Stops the clock half way, while the sheet is still moving.
    RunLoop::main().advance(UIViewController::modalTransitionDuration / 2);
    draw();
    // The container is at the window's origin, so the moving frame is in window points.
    const CGRect halfway = sheet->view()->presentationFrame();
    // The same grey is expected here as at the end: the white screen above the sheet is already
    // dimmed to 0.6 at the half-way point.
    EXPECT_COLOR(at(screen.width / 2, halfway.minY() - 20), (CGColor{0.6, 0.6, 0.6, 1}));
    RunLoop::main().advance(1);
    draw();
    savePNG();
    const CGRect frame = sheet->view()->convertRect(sheet->view()->bounds(), nullptr);
    // Window coordinates grow downwards, so a smaller top means that the sheet kept rising in the
    // second half.
    EXPECT_LT(frame.minY(), halfway.minY());
    EXPECT_COLOR(at(screen.width / 2, frame.minY() + 20), kRed);
    EXPECT_FALSE(near(at(frame.minX() + 1, frame.minY() + 1), kRed)); // the rounded corner
    EXPECT_COLOR(at(screen.width / 2, frame.minY() - 4), (CGColor{0.6, 0.6, 0.6, 1}));
    // The screen under it has moved back into a card on black, and the status bar turned light.
    EXPECT_COLOR(at(2, frame.minY() - 4), kBlack);
    EXPECT_COLOR(at(screen.width / 2, 4), kBlack);
    EXPECT_EQ(platform::render::effectiveStatusBarStyle(*window), UIStatusBarStyle::lightContent);
    // The dimmed card is 0.6 in each channel, 0.4 away from white, so it falls outside the
    // tolerance of 0.2 and the pixels counted are the status bar's light ink.
    EXPECT_GT(countNear({0, 0, screen.width, frame.minY() - 12}, kWhite, 0.2), 30);
}

TEST_P(ScreenChromeRenderTests, WindowCrossDissolveMixesTheOldAndNewScreens) {
    showScreen();
    draw();
    auto next = std::make_shared<UIViewController>();
    next->view()->setBackgroundColor(UIColor::black());
    // The root controller is swapped inside the block, so that the change is part of the
    // transition and the old screen can be mixed with the new one.
    UIView::transition(window, 0.6, UIViewAnimationOptions::transitionCrossDissolve,
                       [&] { window->setRootViewController(next); });
    RunLoop::main().advance(0.3);
    draw();
    // Half way, an even mix of white and black would be 0.5. The wide band accepts different
    // easing curves but rejects a screen that has jumped to either end.
    const double middle = at(screen.width / 2, screen.height / 2).red;
    EXPECT_GT(middle, 0.2);
    EXPECT_LT(middle, 0.8);
    // Together 0.3 and 0.4 seconds exceed the 0.6 of the transition, so only the new screen may
    // remain.
    RunLoop::main().advance(0.4);
    draw();
    EXPECT_COLOR(at(screen.width / 2, screen.height / 2), kBlack);
}

TEST_P(ScreenChromeRenderTests, BarButtonItemsUseTheAppearanceFont) {
    // The attributes go on the shared appearance and not on the item made below, which must pick
    // them up from there.
    auto appearance = UIBarButtonItem::appearance();
    const auto attributes = NSAttributedString::Attributes{
        {NSAttributedString::Key::font, UIFont::named("SFProRounded-Semibold", 18)},
        {NSAttributedString::Key::foregroundColor, UIColor::red()}};
    appearance->setTitleTextAttributes(attributes, UIControl::normal);
    auto screenController = std::make_shared<UIViewController>();
    screenController->view()->setBackgroundColor(UIColor::white());
    // U+100189 is a private use code point, so its glyph depends on the font, while the letters
    // after it give plain ink to count. The target is null because the button is only drawn, not
    // tapped.
    screenController->navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(
        std::string("\U00100189 WWW"), UIBarButtonItem::Style::done, nullptr, "leftBarButtonClicked:"));
    auto navigation = std::make_shared<UINavigationController>(screenController);
    navigation->navigationBar()->setBarTintColor(UIColor::white());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    draw();
    auto left = navigation->navigationBar()->leftButton();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->titleLabel()->font()->fontName(), "SFProRounded-Semibold");
    EXPECT_GT(countNear(left->convertRect(left->bounds(), nullptr), kRed, 0.3), 40);
    // Takes the attributes out of the shared appearance again; otherwise items made later in the
    // same process would still find the red font there.
    appearance->setTitleTextAttributes(std::nullopt, UIControl::normal);
}

TEST_P(ScreenChromeRenderTests, CrossDissolvePresentationFadesTheScreenIn) {
    auto presenter = showScreen();
    auto covering = std::make_shared<UIViewController>();
    covering->view()->setBackgroundColor(UIColor::black());
    // Both styles are set before `present`, which starts the transition. Full screen makes the new
    // view cover the middle pixel, and the cross dissolve fades it in there instead of sliding it.
    covering->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    covering->setModalTransitionStyle(UIModalTransitionStyle::crossDissolve);
    presenter->present(covering, true);
    RunLoop::main().advance(UIViewController::crossDissolveTransitionDuration / 2);
    draw();
    const double middle = at(screen.width / 2, screen.height / 2).red;
    EXPECT_GT(middle, 0.2);
    EXPECT_LT(middle, 0.8);
    RunLoop::main().advance(1);
    draw();
    EXPECT_COLOR(at(screen.width / 2, screen.height / 2), kBlack);
    // The covering screen's own status bar style counts now.
    EXPECT_EQ(platform::render::statusBarController(*window), covering);
}

// Runs each test above once per profile name, so positions that depend on the screen should come
// from `screen` or the safe area and not from one device's numbers.
INSTANTIATE_TEST_SUITE_P(Profiles, ScreenChromeRenderTests, ::testing::Values("iphone-se", "iphone-13"));

} // namespace
