#include "platform/services/HapticEngine.h"

#include <mutex>

namespace {
class NoHaptics : public HapticEngine {
public:
    void impact(UIImpactFeedbackStyle, double) override {}
};

std::mutex mutex;
std::shared_ptr<HapticEngine>& slot() {
    static std::shared_ptr<HapticEngine> engine = std::make_shared<NoHaptics>();
    return engine;
}
} // namespace

std::shared_ptr<HapticEngine> HapticEngine::shared() {
    std::lock_guard lock(mutex);
    return slot();
}

void HapticEngine::setShared(std::shared_ptr<HapticEngine> engine) {
    std::lock_guard lock(mutex);
    slot() = engine ? std::move(engine) : std::make_shared<NoHaptics>();
}
