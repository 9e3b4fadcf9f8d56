#pragma once

#include "platform/services/HapticEngine.h"

#include <memory>

namespace platform::desktop {

class SDLGameControllers;

// Haptic taps as a short rumble of the first game controller that can rumble; without one,
// nothing.
class SDLRumble : public HapticEngine {
public:
    explicit SDLRumble(std::shared_ptr<SDLGameControllers> controllers)
        : controllers_(std::move(controllers)) {}
    void impact(UIImpactFeedbackStyle style, double intensity) override;

private:
    std::shared_ptr<SDLGameControllers> controllers_;
};

} // namespace platform::desktop
