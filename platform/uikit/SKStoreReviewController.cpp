/*
 * Passes a review request to the shared store-review service, ignoring a null scene.
 */
#include "platform/uikit/SKStoreReviewController.h"

#include "platform/services/StoreReview.h"
#include "platform/uikit/UIScene.h"

void SKStoreReviewController::requestReview(const std::shared_ptr<UIWindowScene>& scene) {
    if (scene)
        StoreReview::shared()->requestReview(scene);
}
