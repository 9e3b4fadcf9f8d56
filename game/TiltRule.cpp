#include "game/TiltRule.h"

namespace {
constexpr double correctThreshold = 0.55;
constexpr double passThreshold = -0.55;
constexpr double rearmFloor = -0.2;
} // namespace

TiltBand tiltBand(double z) {
    // NOTE: every comparison with NaN is false, so a reading that is not a number falls through
    // to the dead band.
    if (z >= correctThreshold)
        return TiltBand::correct;
    if (z <= passThreshold)
        return TiltBand::pass;
    if (z >= rearmFloor)
        return TiltBand::rearm;
    return TiltBand::dead;
}

TiltStep tiltStep(bool tempPauseGame, double z) {
    switch (tiltBand(z)) {
    case TiltBand::correct:
        if (tempPauseGame)
            return {true, std::nullopt};
        return {true, GameStates::correct};
    case TiltBand::pass:
        if (tempPauseGame)
            return {true, std::nullopt};
        return {true, GameStates::pass};
    case TiltBand::rearm:
        return {false, std::nullopt};
    case TiltBand::dead:
        break;
    }
    return {tempPauseGame, std::nullopt};
}
