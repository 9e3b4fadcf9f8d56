/*
 * Checks that a renderer repaints only what changed since its last frame, and that the result
 * still equals a frame drawn from nothing. One screen with a label, a rounded tile and a scrolling
 * list goes through a table of changes. After each change the fixture's renderer draws over its
 * earlier frame, a new renderer draws the whole window, and the two surfaces are compared pixel by
 * pixel. The changes add up, so each one starts from the screen the one before it left.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <cstring>

namespace {

using DamageTrackerTests = RenderTest;

// Lets a test choose the status bar style. Setting the field is followed by
// setNeedsStatusBarAppearanceUpdate(), which asks for the style to be read again.
class StyledScreen : public UIViewController {
public:
    UIStatusBarStyle preferredStatusBarStyle() const override { return style; }
    UIStatusBarStyle style = UIStatusBarStyle::darkContent;
};

// Pixels that differ between two surfaces of one size.
int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    // The stride counts bytes and may be more than four times the width, so rows are reached by
    // bytes before the cast to pixels. Size and stride come from the first surface alone; the
    // second must have the same.
    const int height = cairo_image_surface_get_height(a), stride = cairo_image_surface_get_stride(a);
    int count = 0;
    for (int y = 0; y < height; ++y) {
        const auto* ra = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(a) + y * stride);
        const auto* rb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(b) + y * stride);
        // A pixel is compared as one 32-bit word, so it counts once however many of its channels
        // differ.
        for (int x = 0; x < cairo_image_surface_get_width(a); ++x)
            count += ra[x] != rb[x];
    }
    return count;
}

TEST_P(DamageTrackerTests, OnlyWhatChangedIsRedrawnAndTheFrameMatchesAWholeRedraw) {
    auto screenController = std::make_shared<StyledScreen>();
    auto root = screenController->view();
    root->setBackgroundColor(UIColor::fromHex("#FFF4E0"));
    window->setRootViewController(screenController);
    window->makeKeyAndVisible();
    auto title = std::make_shared<UILabel>(CGRect{20, 80, 250, 40});
    title->setText("Round 1");
    title->setFont(UIFont::named("SFProRounded-Bold", 30));
    root->addSubview(title);
    auto tile = std::make_shared<UIView>(CGRect{20, 150, 120, 120});
    tile->setBackgroundColor(UIColor::red());
    tile->layer().setCornerRadius(16);
    root->addSubview(tile);
    auto list = std::make_shared<UIScrollView>(CGRect{0, 300, screen.width, 200});
    list->setContentSize({screen.width, 800});
    list->setClipsToBounds(true);
    // Eight rows, 100 points apart, fill the 800 points of content. The list shows 200 of them,
    // which leaves 600 to scroll, so the later scroll by 130 is not cut short.
    for (int i = 0; i < 8; ++i) {
        auto row = std::make_shared<UILabel>(CGRect{10, 100.0 * i, 200, 90});
        row->setText("Row " + std::to_string(i));
        row->setBackgroundColor(i % 2 ? UIColor::white() : std::make_shared<UIColor>(0.8, 0.9, 1, 1));
        list->addSubview(row);
    }
    root->addSubview(list);
    draw();
    // The first frame has nothing to build on, so it covers the whole screen.
    EXPECT_EQ(renderer->lastRedrawnArea(), CGRect(0, 0, screen.width, screen.height));

    draw();
    EXPECT_TRUE(renderer->lastRedrawnArea().isEmpty()); // nothing changed, nothing drawn

    // Moving or removing a view marks its superview, so those redraw the whole screen here;
    // the others stay within the place of what changed.
    struct Change {
        const char* what;
        std::function<void()> make;
        // Whether the redrawn area must stay under 0.4 of the screen. The full-width list, 200
        // points high, meets that on a screen taller than 500 points.
        bool small;
    };
    const std::vector<Change> changes = {
        {"text", [&] { title->setText("Round 2"); }, true},
        {"move",
         [&] {
             tile->setFrame({160, 160, 120, 120});
         },
         false},
        {"colour", [&] { tile->setBackgroundColor(std::make_shared<UIColor>(0, 0, 1, 1)); }, true},
        {"hide", [&] { tile->setHidden(true); }, true},
        {"scroll", [&] { list->scrollBy(0, 130); }, true},
        {"remove", [&] { title->removeFromSuperview(); }, false},
        {"status bar",
         [&] {
             screenController->style = UIStatusBarStyle::lightContent;
             screenController->setNeedsStatusBarAppearanceUpdate();
         },
         true},
    };
    for (const auto& [what, change, small] : changes) {
        change();
        draw();
        const CGRect redrawn = renderer->lastRedrawnArea();
        EXPECT_FALSE(redrawn.isEmpty()) << what;
        if (small) {
            EXPECT_LT(redrawn.width() * redrawn.height(), screen.width * screen.height * 0.4) << what;
        }
        // A new renderer has no earlier frame and must paint everything. It takes the same scale,
        // so that both surfaces have the same size.
        platform::render::OffscreenRenderer whole(renderer->scale());
        RunLoop::main().advance(0);
        whole.draw(window);
        // No tolerance here: one stale pixel left outside the redrawn area fails the change named
        // by what.
        EXPECT_EQ(differingPixels(renderer->surface(), whole.surface()), 0) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DamageTrackerTests, ::testing::Values("iphone-se", "iphone-13"));

} // namespace
