/*
 * Checks which image a UIImageView shows over time, either from a list of animation images or from
 * one animated image. The tests move the run loop's clock by hand and then look at
 * displayedImage() and the redraw flag, clearing the flag beforehand so that it reports just the
 * latest step. They also check that stopping, running out of repeats or releasing the view ends
 * the ticking.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/ManualMainLoop.h"

#include <gtest/gtest.h>

namespace {

class UIImageViewTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The images are the same size but separate objects; the tests tell them apart by pointer.
        for (int i = 0; i < 4; ++i)
            frames.push_back(std::make_shared<UIImage>(CGSize{10, 10}, 1));
    }
    testsupport::ManualMainLoop loop;
    std::vector<std::shared_ptr<UIImage>> frames;
};

} // namespace

TEST_F(UIImageViewTests, AnimationImagesPlayOnTheClockAndStop) {
    auto view = std::make_shared<UIImageView>(CGRect{0, 0, 10, 10});
    view->setAnimationImages(frames);
    view->setAnimationDuration(2.0);
    EXPECT_FALSE(view->isAnimating());
    view->startAnimating();
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(view->displayedImage(), frames[0]);
    view->clearNeedsDisplay();
    RunLoop::main().advance(0.5);
    EXPECT_EQ(view->displayedImage(), frames[1]);
    EXPECT_TRUE(view->needsDisplay()); // each new frame asks for a redraw
    // The clock is now at 2.1 s, which is 0.1 s into the second pass of 2.0 s.
    RunLoop::main().advance(1.6);
    EXPECT_EQ(view->displayedImage(), frames[0]); // it repeats
    view->stopAnimating();
    EXPECT_FALSE(view->isAnimating());
    // No still image was set, so nothing is left to show after the stop.
    EXPECT_EQ(view->displayedImage(), nullptr);
    view->clearNeedsDisplay();
    RunLoop::main().advance(5);
    EXPECT_FALSE(view->needsDisplay()); // stopped means idle
}

TEST_F(UIImageViewTests, ARepeatCountEndsTheAnimation) {
    auto view = std::make_shared<UIImageView>();
    view->setImage(frames[3]);
    view->setAnimationImages(frames);
    view->setAnimationDuration(1.0);
    view->setAnimationRepeatCount(2);
    view->startAnimating();
    // Two passes of 1.0 s end at 2.0 s: at 1.9 the view is still playing, and at 2.1 it has
    // stopped and gone back to its still image.
    RunLoop::main().advance(1.9);
    EXPECT_TRUE(view->isAnimating());
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->displayedImage(), frames[3]);
}

TEST_F(UIImageViewTests, AnAnimatedImagePlaysByItselfAndAReleasedViewStopsTicking) {
    auto view = std::make_shared<UIImageView>();
    view->setImage(UIImage::animatedImage(frames, 0.4));
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(view->intrinsicContentSize(), (CGSize{10, 10}));
    // Four frames over 0.4 s take 0.1 s each, so 0.25 s falls in the third, index 2.
    RunLoop::main().advance(0.25);
    EXPECT_EQ(view->displayedImage(), frames[2]);
    view->setImage(frames[1]);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->displayedImage(), frames[1]);
    view->setImage(UIImage::animatedImage(frames, 0.4));
    view.reset();
    RunLoop::main().advance(1); // nothing left to tick
    // No deadline left means the view's timer went with it; a timer holding the view would have
    // kept both alive.
    EXPECT_FALSE(RunLoop::main().nextDeadline());
}

TEST_F(UIImageViewTests, FrameTimesThatAreNoWholeNumberOfNanosecondsLetTheClockMoveOn) {
    // 1/30 s and 0.05 s frames, and three frames over 0.1 s, start between two nanoseconds.
    for (double pass : {0.0, 0.25, 0.1, 1.0 / 3}) {
        // A pass of 0.25 gets five frames of 0.05 s and the others get three. Only index 1 is a
        // different image.
        std::vector<std::shared_ptr<UIImage>> played(pass == 0.25 ? 5 : 3, frames[0]);
        played[1] = frames[1];
        auto view = std::make_shared<UIImageView>();
        view->setAnimationImages(played);
        view->setAnimationDuration(pass);
        view->startAnimating();
        // A duration of 0 stands for 1/30 s per frame, so three frames make a pass of 0.1 s.
        const double perFrame = (pass > 0 ? pass : played.size() / 30.0) / played.size();
        // Starting half a frame in keeps each check away from the frame edges, where rounding to
        // nanoseconds could decide the result.
        RunLoop::main().advance(perFrame / 2); // checked in the middle of each frame
        int changes = 0;
        for (int step = 0; step < 30; ++step) {
            view->clearNeedsDisplay();
            RunLoop::main().advance(perFrame);
            changes += view->needsDisplay();
            // After step 0 the clock stands at one and a half frames, hence index 1; the remainder
            // wraps the index at the end of a pass.
            EXPECT_EQ(view->displayedImage(), played[(step + 1) % played.size()]) << pass << " " << step;
        }
        // Going from the last frame back to the first shows the same image again, yet it still
        // counts as a redraw.
        EXPECT_EQ(changes, 30) << pass;
        view->stopAnimating();
    }
}

TEST_F(UIImageViewTests, AViewMadeWithAnAnimatedImagePlaysItOnceInAWindow) {
    std::shared_ptr<UIImageView> view;
    // A constructor runs before any shared_ptr owns the object, so shared_from_this would throw
    // there. Playback has to start without it.
    ASSERT_NO_THROW(view = std::make_shared<UIImageView>(UIImage::animatedImage(frames, 0.4)));
    EXPECT_EQ(view->frame().size, (CGSize{10, 10}));
    EXPECT_TRUE(view->isAnimating());
    auto window = std::make_shared<UIWindow>();
    window->addSubview(view);
    view->clearNeedsDisplay();
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(view->needsDisplay());
    EXPECT_EQ(view->displayedImage(), frames[1]);
    // 0.1 + 0.25 = 0.35 s lies in the fourth frame. Had joining the window started a second run,
    // the frames would be out of step.
    RunLoop::main().advance(0.25);
    EXPECT_EQ(view->displayedImage(), frames[3]);
}

TEST_F(UIImageViewTests, TheHighlightedImageShowsWhileHighlighted) {
    auto view = std::make_shared<UIImageView>(frames[0]);
    EXPECT_EQ(view->frame().size, (CGSize{10, 10}));
    view->setHighlightedImage(frames[1]);
    view->setHighlighted(true);
    EXPECT_EQ(view->displayedImage(), frames[1]);
    // With no image the view reports that it has no natural width, which differs from a width of
    // 0.
    EXPECT_EQ(std::make_shared<UIImageView>()->intrinsicContentSize().width, UIView::noIntrinsicMetric);
}
