#include "platform/services/StoreReview.h"

#include "platform/foundation/Console.h"

#include <mutex>

namespace {
class ConsoleStoreReview : public StoreReview {
public:
    void requestReview(const std::shared_ptr<UIWindowScene>&) override {
        platform::consoleLine("Store review requested");
    }
};

std::mutex mutex;
std::shared_ptr<StoreReview>& slot() {
    static std::shared_ptr<StoreReview> review = std::make_shared<ConsoleStoreReview>();
    return review;
}
} // namespace

std::shared_ptr<StoreReview> StoreReview::shared() {
    std::lock_guard lock(mutex);
    return slot();
}

void StoreReview::setShared(std::shared_ptr<StoreReview> review) {
    std::lock_guard lock(mutex);
    slot() = review ? std::move(review) : std::make_shared<ConsoleStoreReview>();
}
