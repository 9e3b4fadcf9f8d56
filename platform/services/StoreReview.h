#pragma once

#include <memory>

// The store's review prompt (drawn in-app by the desktop).
class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual void requestReview() = 0;

    // The installed service; without one, the request is a console line.
    static std::shared_ptr<StoreReview> shared();
    static void setShared(std::shared_ptr<StoreReview> review);
};
