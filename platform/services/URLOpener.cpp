/*
 * Gives out the shared link opener from a slot whose fallback refuses links. The fallback's
 * canOpen() answers false, so a caller that asks first never reaches the console line printed by
 * open().
 */
#include "platform/services/URLOpener.h"

#include "platform/foundation/Console.h"

#include "platform/foundation/ServiceSlot.h"

namespace {
class RefusingOpener : public URLOpener {
public:
    bool canOpen(const URL&) const override { return false; }
    bool open(const URL& url) override {
        platform::consoleLine("Cannot open " + url.absoluteString() + ": no link opener on this system");
        return false;
    }
};

ServiceSlot<URLOpener>& slot() {
    // Built on first use, so an opener can be installed even from another file's static
    // initialiser.
    static ServiceSlot<URLOpener> opener([] { return std::make_shared<RefusingOpener>(); });
    return opener;
}
} // namespace

std::shared_ptr<URLOpener> URLOpener::shared() {
    return slot().get();
}

void URLOpener::setShared(std::shared_ptr<URLOpener> opener) {
    slot().set(std::move(opener));
}
