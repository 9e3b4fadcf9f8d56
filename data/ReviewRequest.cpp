/*
 * Picks the foreground scene and queues the store's rating request for it.
 */
#include "data/ReviewRequest.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/uikit/SKStoreReviewController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScene.h"

void requestReviewInCurrentScene() {
    std::shared_ptr<UIScene> active;
    for (auto& scene : UIApplication::shared()->connectedScenes()) {
        if (scene->activationState() == UIScene::ActivationState::foregroundActive) {
            active = scene;
            break;
        }
    }
    // Only the first foreground scene counts, window scene or not.
    auto windowScene = std::dynamic_pointer_cast<UIWindowScene>(active);
    // Casting a null pointer gives null, so this one test covers both no active scene and an
    // active one of another kind.
    if (!windowScene)
        return;
    // The closure's shared pointer keeps the scene alive until the block runs.
    DispatchQueue::main().async([windowScene] { SKStoreReviewController::requestReview(windowScene); });
}
