/*
 * Holds the process-wide review service in a slot built on first use. The slot's factory makes a
 * service that only logs each request to the console and ignores the window scene passed to it.
 */
#include "platform/services/StoreReview.h"

#include "platform/foundation/Console.h"

#include "platform/foundation/ServiceSlot.h"

namespace {
class ConsoleStoreReview : public StoreReview {
public:
    void requestReview(const std::shared_ptr<UIWindowScene>&) override {
        platform::consoleLine("Store review requested");
    }
};

ServiceSlot<StoreReview>& slot() {
    static ServiceSlot<StoreReview> review([] { return std::make_shared<ConsoleStoreReview>(); });
    return review;
}
} // namespace

std::shared_ptr<StoreReview> StoreReview::shared() {
    return slot().get();
}

void StoreReview::setShared(std::shared_ptr<StoreReview> review) {
    slot().set(std::move(review));
}
