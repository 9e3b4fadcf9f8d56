#pragma once

#include "platform/services/AccelerometerSource.h"

namespace platform::desktop {

// The arrow keys as a tilt: Down held is the screen turned to the floor (z = +1), Up held the
// screen turned to the ceiling (z = -1), neither the device upright (z = 0).
class SDLKeyboardAccelerometer : public AccelerometerSource {
public:
    std::string name() const override { return "keyboard (Up and Down arrows)"; }
    bool isAvailable() const override;
    std::optional<CMAcceleration> read() override;
};

} // namespace platform::desktop
