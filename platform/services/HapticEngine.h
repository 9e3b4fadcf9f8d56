#pragma once

#include <memory>

enum class UIImpactFeedbackStyle { light, medium, heavy, soft, rigid };

// What plays haptic taps on this machine (the desktop: a rumble of a connected game controller).
class HapticEngine {
public:
    virtual ~HapticEngine() = default;
    // `intensity` from 0 to 1.
    virtual void impact(UIImpactFeedbackStyle style, double intensity) = 0;

    // The installed engine; without one, taps are felt nowhere.
    static std::shared_ptr<HapticEngine> shared();
    static void setShared(std::shared_ptr<HapticEngine> engine);
};
