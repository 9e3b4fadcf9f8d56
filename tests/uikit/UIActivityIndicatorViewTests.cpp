/*
 * Checks that a spinner is visible only while it animates, that its phase follows the run loop's
 * clock and that stopping leaves no timer behind.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIColor.h"
#include "tests/support/ManualMainLoop.h"

#include <gtest/gtest.h>

TEST(UIActivityIndicatorViewTests, ItShowsOnlyWhileAnimatingAndTurnsWithTheClock) {
    testsupport::ManualMainLoop loop;
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorView::Style::large);
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_EQ(spinner->intrinsicContentSize(), (CGSize{37, 37}));
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_EQ(spinner->phase(), 0);
    // A quarter of a second is a quarter of a turn, or 3 of 12 steps.
    RunLoop::main().advance(0.25);
    EXPECT_DOUBLE_EQ(spinner->phase(), 3.0 / 12);
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_FALSE(RunLoop::main().nextDeadline()); // stopped: no more ticks

    // Takes effect at once, although the spinner is already stopped.
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
    spinner->setColor(UIColor::systemRed());
    EXPECT_EQ(spinner->color(), UIColor::systemRed());
    // Null brings back the default gray.
    spinner->setColor(nullptr);
    EXPECT_EQ(spinner->color(), UIColor::gray());
}
