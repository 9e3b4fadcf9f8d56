#pragma once

#include <memory>

class UIWindowScene;

// The store's review prompt, asked for in a window scene (drawn in-app by the desktop).
class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual void requestReview(const std::shared_ptr<UIWindowScene>& scene) = 0;

    // The installed service; without one, the request is a console line.
    static std::shared_ptr<StoreReview> shared();
    static void setShared(std::shared_ptr<StoreReview> review);
};
