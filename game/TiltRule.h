#pragma once

#include "game/GameStates.h"

#include <optional>

// How one accelerometer reading across the screen (z, in g) moves the tilt detector.
enum class TiltBand {
    correct, // z >= 0.55: the screen turned to the floor
    rearm,   // -0.2 <= z < 0.55: upright enough to answer again
    dead,    // -0.55 < z < -0.2, or not a number: nothing changes
    pass,    // z <= -0.55: the screen turned to the ceiling
};
TiltBand tiltBand(double z);

// The detector after one reading: `tempPauseGame` is whether it is disarmed, `event` the
// answer the reading gives (only from an armed detector).
struct TiltStep {
    bool tempPauseGame = false;
    std::optional<GameStates> event;
};
TiltStep tiltStep(bool tempPauseGame, double z);
