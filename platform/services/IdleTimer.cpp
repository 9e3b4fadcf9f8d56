#include "platform/services/IdleTimer.h"

#include <mutex>

namespace {
class NoIdleTimer : public IdleTimer {
public:
    void setDisabled(bool) override {}
};

std::mutex mutex;
std::shared_ptr<IdleTimer>& slot() {
    static std::shared_ptr<IdleTimer> timer = std::make_shared<NoIdleTimer>();
    return timer;
}
} // namespace

std::shared_ptr<IdleTimer> IdleTimer::shared() {
    std::lock_guard lock(mutex);
    return slot();
}

void IdleTimer::setShared(std::shared_ptr<IdleTimer> timer) {
    std::lock_guard lock(mutex);
    slot() = timer ? std::move(timer) : std::make_shared<NoIdleTimer>();
}
