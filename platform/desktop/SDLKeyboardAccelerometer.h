#pragma once

#include "platform/services/AccelerometerSource.h"

#include <SDL_events.h>

namespace platform::desktop {

// The arrow keys as a tilt: Down held is the screen turned to the floor (z = +1), Up held the
// screen turned to the ceiling (z = -1), neither (or both) the device upright (z = 0). A press
// or a release is a new reading at once; the window losing the keyboard lets both keys go.
class SDLKeyboardAccelerometer : public AccelerometerSource {
public:
    std::string name() const override { return "keyboard (Up and Down arrows)"; }
    bool isAvailable() const override { return true; }
    std::optional<CMAcceleration> read() override;

    // Key and focus events of the window; others are left alone.
    void handle(const SDL_Event& event);

private:
    void set(bool down, bool up);

    bool down_ = false;
    bool up_ = false;
};

} // namespace platform::desktop
