/*
 * Holds the process-wide idle timer in a slot built on first use. The slot's factory makes a timer
 * that ignores requests, leaving screen dimming alone.
 */
#include "platform/services/IdleTimer.h"

#include "platform/foundation/ServiceSlot.h"

namespace {
class NoIdleTimer : public IdleTimer {
public:
    void setDisabled(bool) override {}
};

ServiceSlot<IdleTimer>& slot() {
    static ServiceSlot<IdleTimer> timer([] { return std::make_shared<NoIdleTimer>(); });
    return timer;
}
} // namespace

std::shared_ptr<IdleTimer> IdleTimer::shared() {
    return slot().get();
}

void IdleTimer::setShared(std::shared_ptr<IdleTimer> timer) {
    slot().set(std::move(timer));
}
