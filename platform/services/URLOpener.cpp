#include "platform/services/URLOpener.h"

#include "platform/foundation/Console.h"

#include <mutex>

namespace {
class RefusingOpener : public URLOpener {
public:
    bool canOpen(const URL&) const override { return false; }
    bool open(const URL& url) override {
        platform::consoleLine("Cannot open " + url.absoluteString() + ": no link opener on this system");
        return false;
    }
};

std::mutex mutex;
std::shared_ptr<URLOpener>& slot() {
    static std::shared_ptr<URLOpener> opener = std::make_shared<RefusingOpener>();
    return opener;
}
} // namespace

std::shared_ptr<URLOpener> URLOpener::shared() {
    std::lock_guard lock(mutex);
    return slot();
}

void URLOpener::setShared(std::shared_ptr<URLOpener> opener) {
    std::lock_guard lock(mutex);
    slot() = opener ? std::move(opener) : std::make_shared<RefusingOpener>();
}
