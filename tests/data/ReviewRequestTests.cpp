#include "data/ReviewRequest.h"
#include "platform/uikit/StoreReviewPrompt.h"
#include "platform/uikit/StoreReviewViewController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

class ReviewRequestTest : public ::testing::Test {
protected:
    testsupport::Harness harness;
    // Declared after the harness, so the application is fetched once the harness is set up.
    std::shared_ptr<UIApplication> app = UIApplication::shared();
};

TEST_F(ReviewRequestTest, AskedOneTurnLaterInTheForegroundScene) {
    app->didBecomeActive();
    requestReviewInCurrentScene();
    // Nothing may have been asked yet: the request waits for a later turn of the main loop.
    EXPECT_EQ(harness.storeReview().requests, 0);
    harness.settle();
    EXPECT_EQ(harness.storeReview().requests, 1);
    requestReviewInCurrentScene();
    requestReviewInCurrentScene();
    harness.settle();
    // Requests made in the same turn are not merged: one from before plus two now makes three.
    EXPECT_EQ(harness.storeReview().requests, 3);
}

TEST_F(ReviewRequestTest, NothingWhileNoSceneIsInTheForeground) {
    app->didBecomeActive();
    app->didEnterBackground();
    requestReviewInCurrentScene();
    // Covers the second state that must not ask. A scene that is coming forward but is not yet
    // active counts as little as one in the background.
    app->willEnterForeground(); // inactive, not yet active
    requestReviewInCurrentScene();
    harness.settle();
    EXPECT_EQ(harness.storeReview().requests, 0);
}

TEST_F(ReviewRequestTest, ThePlatformsPromptShowsItsCardOverTheForegroundScene) {
    auto window = std::make_shared<UIWindow>();
    window->setRootViewController(std::make_shared<UIViewController>());
    window->makeKeyAndVisible();
    app->didBecomeActive();
    auto prompt = std::make_shared<StoreReviewPrompt>();
    // Must come before the request, so that the request reaches this prompt and not the harness's
    // recorder.
    StoreReview::setShared(prompt);
    requestReviewInCurrentScene();
    harness.settle();
    ASSERT_TRUE(prompt->card());
    EXPECT_EQ(harness.keyWindow()->windowScene(), app->windowScene());
    EXPECT_TRUE(harness.tap("Not Now"));
    // Dismissing the card has to give key status back to the application's own window.
    EXPECT_EQ(harness.keyWindow(), window);
}

} // namespace
