/*
 * Plays through the real screens, draws them offscreen and checks both the layout rectangles and
 * the colours of the drawn pixels. Each test takes a device profile by name, drives the harness to
 * a state and then builds a Frame, which settles the run loop, draws the key window and writes a
 * PNG. View rectangles are converted to window coordinates, so they can be compared with each
 * other and used to sample the Frame. Time moves only through the harness, so the order of taps,
 * tilts and advances decides which state is drawn.
 */
#include "tests/game/GameFlow.h"

#include "platform/desktop/SDLImageDecoder.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSetup.h"
#include "platform/render/StatusBar.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "ui/DeviceGlobals.h"

#include <cmath>

using namespace gameflow;
using testsupport::Harness;

namespace {

// Half a point of slack on each side absorbs layout rounding; a view that sticks out by 0.4 still
// passes.
bool inside(const CGRect& outer, const CGRect& inner) {
    return inner.minX() >= outer.minX() - 0.5 && inner.minY() >= outer.minY() - 0.5 &&
           inner.maxX() <= outer.maxX() + 0.5 && inner.maxY() <= outer.maxY() + 0.5;
}

// Compares each channel by itself and ignores alpha. The tolerance leaves out most blended edge
// pixels of text, so counts built on this are lower than the area the glyphs cover.
bool near(const CGColor& a, const CGColor& b, double tolerance = 0.1) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

// Draws the key window as it stands, offscreen at the profile's scale, and keeps a PNG of it.
class Frame {
public:
    // Settling comes before drawing so that pending work is in the picture. The profile is part of
    // the file name, which keeps runs for different devices from overwriting each other's images.
    Frame(Harness& h, const std::string& name)
        : renderer_(DeviceProfile::current().scale) {
        h.settle();
        renderer_.draw(h.keyWindow());
        renderer_.writePNG(std::string(ZB_TEST_BINARY_DIR) + "/render-game-" + DeviceProfile::current().name +
                           "-" + name + ".png");
    }
    CGColor at(CGFloat x, CGFloat y) const { return renderer_.colorAt({x, y}); }
    CGSize size() const { return renderer_.size(); }
    // Pixels of the colour inside the rectangle, sampled every point.
    int count(const CGRect& r, const CGColor& c) const {
        // Steps are in points, not device pixels, so the count does not grow with the profile's
        // scale and one threshold serves all devices.
        int n = 0;
        for (CGFloat y = r.minY(); y < r.maxY(); y += 1)
            for (CGFloat x = r.minX(); x < r.maxX(); x += 1)
                n += near(at(x, y), c);
        return n;
    }

private:
    platform::render::OffscreenRenderer renderer_;
};

CGColor rgb(const std::shared_ptr<UIColor>& c) {
    return c->cgColor();
}

class GameRender : public ::testing::TestWithParam<std::string> {
protected:
    // Runs before the test body builds its Harness, so drawing and image decoding are ready before
    // the first screen loads.
    void SetUp() override {
        platform::render::setUp();
        platform::desktop::installImageDecoder();
    }
};

// The ANIMALS game just presented, at its prompt.
std::shared_ptr<GameVC> startAnimalsGame(Harness& h) {
    openCategory(h, "ANIMALS");
    auto game = startGame(h);
    // The prompt appears 0.5 s after loading; startGame has already used 0.35 s of that.
    h.advance(0.15);
    return game;
}

} // namespace

TEST_P(GameRender, TheGameScreenInLandscapeInEachState) {
    Harness h(GetParam());
    // The screen height is kept in a global that the first profile in the process fixes. Under
    // another profile the layout would mix two devices, so the test is skipped.
    if (screenHeight() != DeviceProfile::current().portraitSize.height)
        GTEST_SKIP() << "the screen globals were fixed by another profile in this process";
    launchToHome(h);
    auto game = startAnimalsGame(h);
    ASSERT_TRUE(game);
    // The game turns the interface, so width and height swap.
    const CGSize landscape{DeviceProfile::current().portraitSize.height,
                           DeviceProfile::current().portraitSize.width};
    auto box = game->viewWhiteBox.lock();
    auto title = game->lblMainTitle.lock();
    // Lambdas, because the rectangles must be measured again in each state.
    auto boxFrame = [&] { return box->convertRect(box->bounds(), nullptr); };
    auto titleFrame = [&] { return title->convertRect(title->bounds(), nullptr); };

    struct Shot {
        const char* name;
        std::function<void()> reach;
        std::shared_ptr<UIColor> colour;
    };
    // The shots build on one another and must stay in this order: each step continues from where
    // the last one left the game.
    const Shot shots[] = {
        {"prompt", [] {}, UIColor::named("ThemColor")},
        {"countdown",
         [&] {
             h.tap("Tap to continue");
             h.advance(2);
         },
         UIColor::named("ThemColor")},
        {"word", [&] { h.advance(4.5); }, UIColor::named("ThemColor")},
        {"correct", [&] { h.tilt(1); }, UIColor::systemGreen()},
        {"pass",
         [&] {
             // Returning to level arms the next tilt, and 2.1 s outlasts the two-second lock after
             // an answer.
             h.tilt(0);
             h.advance(2.1);
             h.tilt(-1);
         },
         UIColor::systemOrange()},
        {"timesup",
         [&] {
             // Steps by whole seconds and stops once the counter reaches zero, before the screen
             // closes three seconds later.
             h.tilt(0);
             while (game->gameCounter > 0)
                 h.advance(1);
         },
         UIColor::systemRed()},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.name);
        shot.reach();
        Frame frame(h, shot.name);
        EXPECT_EQ(frame.size(), landscape);
        // The state's colour around the box, the white box, the text inside the box in the
        // state's colour, nothing of the box outside the screen.
        CGRect b = boxFrame();
        EXPECT_TRUE(inside(CGRect({0, 0}, landscape), b));
        // Six points to the left of the box lies the background, and six points inside its edge
        // lies the white fill.
        EXPECT_TRUE(near(frame.at(b.minX() - 6, b.midY()), rgb(shot.colour)));
        EXPECT_TRUE(near(frame.at(b.minX() + 6, b.minY() + 30), {1, 1, 1, 1}));
        CGRect t = titleFrame();
        EXPECT_TRUE(inside(b, t));
        // The status bar follows the turn: phones hide it in landscape, tablets keep it.
        EXPECT_EQ(platform::render::statusBarState(*h.keyWindow()).shown, isPad());
        EXPECT_GT(frame.count(t, rgb(shot.colour)), 40) << "the title's text is drawn in the state's colour";
    }
}

TEST_P(GameRender, TheResultsScreenShowsTheScoreTheWordsAndBothButtons) {
    Harness h(GetParam());
    if (screenHeight() != DeviceProfile::current().portraitSize.height)
        GTEST_SKIP() << "the screen globals were fixed by another profile in this process";
    launchToHome(h);
    auto game = startAnimalsGame(h);
    ASSERT_TRUE(game);
    h.tap("Tap to continue");
    h.advance(6.5);
    // Every third tilt is a pass, so i = 2, 5, 8 and 11 pass and the other eight score. The 2 s
    // wait lets the lock run out before the next tilt.
    for (int i = 0; i < 12; ++i) {
        h.tilt(i % 3 == 2 ? -1 : 1);
        h.tilt(0);
        h.advance(2);
    }
    // Long enough for the rest of the 60 s game, the three seconds of time's up, and the results
    // screen's delay and presentation.
    h.advance(60);
    auto results = std::dynamic_pointer_cast<GameOverVC>(h.topScreen());
    ASSERT_TRUE(results);
    Frame frame(h, "results");
    const CGSize portrait = DeviceProfile::current().portraitSize;
    EXPECT_EQ(frame.size(), portrait);
    EXPECT_EQ(textOf(results->lblPoints), "8");
    // Every view inside the screen and none overlapping the next.
    auto frameOf = [](const std::shared_ptr<UIView>& v) { return v->convertRect(v->bounds(), nullptr); };
    auto points = frameOf(results->lblPoints.lock());
    auto table = frameOf(results->tblWords.lock());
    // The label sits inside the view that takes the tap, so the superview's rectangle is the one
    // to measure.
    auto second = frameOf(results->lblSelectNewCards.lock()->superview());
    auto newGame = frameOf(h.viewWithText("PLAY AGAIN"));
    for (const auto& r : {points, table, second, newGame})
        EXPECT_TRUE(inside(CGRect({0, 0}, portrait), r));
    // Touching edges are allowed. From top to bottom the order is score, list, PLAY AGAIN, SELECT
    // NEW CARDS.
    EXPECT_LE(points.maxY(), table.minY());
    EXPECT_LE(table.maxY(), newGame.minY());
    EXPECT_LE(newGame.maxY(), second.minY());
    EXPECT_GT(frame.count(points, rgb(UIColor::named("ThemColor"))), 30) << "the score is drawn";
    EXPECT_GT(frame.count(table, {1, 1, 1, 1}), 100) << "the words are drawn in white";
}

TEST_P(GameRender, ThePreGameScreenKeepsEveryViewOnScreenWithoutOverlaps) {
    Harness h(GetParam());
    if (screenHeight() != DeviceProfile::current().portraitSize.height)
        GTEST_SKIP() << "the screen globals were fixed by another profile in this process";
    launchToHome(h);
    auto start = openCategory(h, "ANIMALS");
    ASSERT_TRUE(start);
    // Built before the rectangles are read, so they describe the same settled layout as the
    // pixels.
    Frame frame(h, "start");
    auto frameOf = [](const std::shared_ptr<UIView>& v) { return v->convertRect(v->bounds(), nullptr); };
    const CGRect screen({0, 0}, DeviceProfile::current().portraitSize);
    CGRect card = frameOf(start->imgCategory.lock()->superview());
    auto title = frameOf(start->lblTitle.lock());
    auto desc = frameOf(start->lblDesc.lock());
    auto time = frameOf(start->lblTime.lock());
    auto go = frameOf(h.viewWithText("START"));
    for (const auto& r : {card, title, desc, time, go}) {
        EXPECT_TRUE(inside(screen, r));
        EXPECT_GT(r.height(), 30) << "nothing is squeezed away";
    }
    // Comparing neighbours is enough: as every height is above 30, the whole column is then in
    // order without overlap.
    EXPECT_LE(card.maxY(), title.minY());
    EXPECT_LE(title.maxY(), desc.minY());
    EXPECT_LE(desc.maxY(), time.minY());
    EXPECT_LE(time.maxY(), go.minY());
    EXPECT_GT(frame.count(time, {1, 1, 1, 1}), 50) << "the length is drawn in white";
}

// In a process that runs all three, only profiles whose height matches the fixed screen globals
// are drawn; the others are skipped.
INSTANTIATE_TEST_SUITE_P(Profiles, GameRender, ::testing::Values("iphone-se", "iphone-13", "ipad-pro-12.9"));
