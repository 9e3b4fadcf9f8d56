#pragma once

#include "platform/uikit/Forward.h"

#include <memory>

// The store's review prompt, shown in a window scene (through the store-review service).
class SKStoreReviewController {
public:
    static void requestReview(const std::shared_ptr<UIWindowScene>& scene);
};
