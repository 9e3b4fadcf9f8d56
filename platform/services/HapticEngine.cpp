/*
 * Holds the process-wide haptic engine in a slot built on first use. The slot's factory makes an
 * engine that ignores taps, so the program can run without haptic hardware.
 */
#include "platform/services/HapticEngine.h"

#include "platform/foundation/ServiceSlot.h"

namespace {
class NoHaptics : public HapticEngine {
public:
    void impact(UIImpactFeedbackStyle, double) override {}
};

ServiceSlot<HapticEngine>& slot() {
    static ServiceSlot<HapticEngine> engine([] { return std::make_shared<NoHaptics>(); });
    return engine;
}
} // namespace

std::shared_ptr<HapticEngine> HapticEngine::shared() {
    return slot().get();
}

void HapticEngine::setShared(std::shared_ptr<HapticEngine> engine) {
    slot().set(std::move(engine));
}
