#pragma once

#include "platform/services/StoreReview.h"
#include "platform/services/StoreReviewHistory.h"

#include <memory>

class StoreReviewViewController;
class UIWindow;

// The store review service of this platform: the rating card in a window of its own over the
// scene asked for, within the store's limit of prompts. Nothing is sent anywhere (there is no
// store here); the choice made is one console line.
class StoreReviewPrompt : public StoreReview {
public:
    StoreReviewPrompt() = default;
    explicit StoreReviewPrompt(StoreReviewHistory history);
    ~StoreReviewPrompt() override;

    void requestReview(const std::shared_ptr<UIWindowScene>& scene) override;
    // The card on screen; none when it is closed.
    std::shared_ptr<StoreReviewViewController> card() const;

private:
    void close(int rating);

    StoreReviewHistory history_;
    std::shared_ptr<UIWindow> window_;
    std::weak_ptr<UIWindow> previousKeyWindow_;
};
