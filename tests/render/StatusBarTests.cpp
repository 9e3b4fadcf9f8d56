/*
 * Checks the clock in the status bar: how the time is written and when a new minute asks for a
 * frame. The fixture replaces the wall clock with one derived from the run loop, so that time
 * moves only as far as a test advances it.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/render/StatusBar.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/ScopedEnvironment.h"

#include <ctime>

namespace {

using namespace std::chrono;

// The wall clock moves with the manual clock from a fixed instant.
class StatusBarTests : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The `zone` member has set TZ by now, since members are constructed before `SetUp` runs.
        // `tzset` makes the C library read it.
        tzset();
        start = RunLoop::main().now();
        platform::render::setStatusBarWallClock([this] {
            // `epoch` and `start` are read at every call, so a test can move the shown time by
            // assigning `epoch`. The cast is needed because the sum has fractional seconds and the
            // system clock counts whole ticks.
            return system_clock::time_point(duration_cast<system_clock::duration>(
                epoch + duration<double>(RunLoop::main().now() - start)));
        });
    }
    void TearDown() override {
        // The clock function captures `this`, so it must be removed before the fixture is
        // destroyed.
        platform::render::setStatusBarWallClock(nullptr);
        RenderTest::TearDown();
        tzset();
    }
    // 2026-03-02 09:41:30 UTC
    seconds epoch{1772444490};
    double start = 0;
    testsupport::ScopedEnvironment zone{"TZ", "UTC0"};
};

} // namespace

TEST_P(StatusBarTests, ShowsTheLocalTimeOnATwelveHourClock) {
    struct Case {
        const char* zone;
        int secondsLater;
        const char* shown;
    };
    // The base is 09:41:30 UTC. Adding 29 seconds gives 09:41:59, still 9:41, and 30 gives 9:42.
    // Adding 41400 gives 21:11:30, shown as 9:11, and 51810 gives midnight and five minutes, shown
    // as 12:05 and not 0:05. POSIX zone offsets count westwards: "IST-5:30" is ahead of UTC,
    // 15:11:30, and "EST5" is behind it, 04:41:30.
    const Case cases[] = {
        {"UTC0", 0, "9:41"},      {"UTC0", 29, "9:41"},    {"UTC0", 30, "9:42"}, {"UTC0", 41400, "9:11"},
        {"UTC0", 51810, "12:05"}, {"IST-5:30", 0, "3:11"}, {"EST5", 0, "4:41"},
    };
    for (const auto& c : cases) {
        testsupport::ScopedEnvironment zone("TZ", c.zone);
        tzset();
        epoch = seconds(1772444490 + c.secondsLater);
        EXPECT_EQ(platform::render::statusBarTime(), c.shown) << c.zone << " +" << c.secondsLater;
    }
}

TEST_P(StatusBarTests, OneFrameAtTheMinuteAndNoneInBetween) {
    showScreen();
    draw();
    // Clears the pending redraw, so that the checks below report only what happened after this
    // frame.
    UIView::markScreenDrawn();
    EXPECT_EQ(platform::render::statusBarState(*window).time, "9:41");

    // From 09:41:30 this reaches 09:41:59.9, and the next tenth of a second brings 9:42.
    RunLoop::main().advance(29.9);
    EXPECT_FALSE(UIView::screenNeedsRedraw()) << "nothing to draw within the minute";
    RunLoop::main().advance(0.1);
    ASSERT_TRUE(UIView::screenNeedsRedraw());
    draw();
    UIView::markScreenDrawn();
    const CGFloat bar = UIScreen::main()->safeAreaInsets().top;
    EXPECT_EQ(renderer->lastRedrawnArea(), (CGRect{0, 0, screen.width, bar})) << "only the bar";

    RunLoop::main().advance(59.9);
    EXPECT_FALSE(UIView::screenNeedsRedraw());
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(UIView::screenNeedsRedraw());
    EXPECT_EQ(platform::render::statusBarState(*window).time, "9:43");
}

INSTANTIATE_TEST_SUITE_P(Profiles, StatusBarTests, ::testing::Values("iphone-se", "iphone-13"));
