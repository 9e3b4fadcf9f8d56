/*
 * Opens the review prompt, picks a star, and checks the card's place, the dimming and the filling
 * of the stars, then that closing it restores the screen. The prompt stands in a window of its
 * own, so these frames are drawn from the application's list of windows and not from the fixture's
 * window alone.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/foundation/RunLoop.h"

#include "platform/uikit/StoreReviewPrompt.h"
#include "platform/uikit/StoreReviewViewController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using StoreReviewRenderTests = RenderTest;

// White that has lost a fifth of its brightness: 1 × 0.8.
const CGColor kDimmedWhite{0.8, 0.8, 0.8, 1};
const CGColor kSystemBlue{0, 122 / 255.0, 1, 1};

TEST_P(StoreReviewRenderTests, TheCardStandsInTheMiddleOfTheDimmedScreenWithTheChosenStarsFilled) {
    showScreen();
    testsupport::TemporaryFolder folder;
    // The history file lies in a temporary folder, so requests recorded by earlier runs cannot
    // influence this one.
    StoreReviewPrompt prompt(
        StoreReviewHistory(folder / "store-review.json", [] { return std::chrono::system_clock::now(); }));
    prompt.requestReview(window->windowScene());
    auto card = prompt.card();
    ASSERT_TRUE(card);
    // Star indices start at 0, so this taps the fourth of the stars and leaves index 4 empty for
    // comparison.
    card->starTapped(card->star(3));
    RunLoop::main().advance(0);
    renderer->draw(UIApplication::shared()->windows());
    savePNG();

    const CGRect frame = card->card()->convertRect(card->card()->bounds(), nullptr);
    EXPECT_NEAR(frame.midX(), screen.width / 2, 1);
    EXPECT_NEAR(frame.midY(), screen.height / 2, 1);
    EXPECT_COLOR(at(4, screen.height - 4), kDimmedWhite);
    EXPECT_COLOR(at(frame.minX() + 8, frame.midY()), kWhite);
    // A filled star is blue all over; an empty one is only its outline.
    auto blue = [&](int index) {
        auto star = card->star(index);
        return countNear(star->convertRect(star->bounds(), nullptr), kSystemBlue);
    };
    EXPECT_GT(blue(4), 0);
    // A filled star needs more than a quarter more blue than an outline: if the empty one has 100
    // pixels, the filled one needs at least 126.
    EXPECT_GT(blue(0), blue(4) * 5 / 4);
    // The tapped star itself must be filled as well, exactly like the first.
    EXPECT_EQ(blue(3), blue(0));

    // Closed, the screen under it is whole again, before and after its window goes.
    card->bottomButtonTapped(nullptr);
    // Draws before the run loop turns, so the dimming must be gone as soon as the button is
    // tapped. The window leaves the application's list by the time the loop has run below.
    renderer->draw(UIApplication::shared()->windows());
    EXPECT_COLOR(at(4, screen.height - 4), kWhite);
    EXPECT_COLOR(at(frame.minX() + 8, frame.midY()), kWhite);
    RunLoop::main().advance(0);
    EXPECT_EQ(UIApplication::shared()->windows(), std::vector{window});
    renderer->draw(UIApplication::shared()->windows());
    EXPECT_COLOR(at(frame.midX(), frame.midY()), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Profiles, StoreReviewRenderTests,
                         ::testing::Values("iphone-se", "iphone-13", "ipad-pro-12.9"));

} // namespace
