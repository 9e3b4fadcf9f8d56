#include "data/ReviewRequest.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

class ReviewRequestTest : public ::testing::Test {
protected:
    testsupport::Harness harness;
    std::shared_ptr<UIApplication> app = UIApplication::shared();
};

TEST_F(ReviewRequestTest, AskedOneTurnLaterInTheForegroundScene) {
    app->didBecomeActive();
    requestReviewInCurrentScene();
    EXPECT_EQ(harness.storeReview().requests, 0);
    harness.settle();
    EXPECT_EQ(harness.storeReview().requests, 1);
    requestReviewInCurrentScene();
    requestReviewInCurrentScene();
    harness.settle();
    EXPECT_EQ(harness.storeReview().requests, 3);
}

TEST_F(ReviewRequestTest, NothingWhileNoSceneIsInTheForeground) {
    app->didBecomeActive();
    app->didEnterBackground();
    requestReviewInCurrentScene();
    app->willEnterForeground(); // inactive, not yet active
    requestReviewInCurrentScene();
    harness.settle();
    EXPECT_EQ(harness.storeReview().requests, 0);
}

} // namespace
