#include "platform/desktop/SDLControllerAccelerometer.h"

#include "platform/desktop/SDLGameControllers.h"

namespace platform::desktop {

bool SDLControllerAccelerometer::isAvailable() const {
    return controllers_->withAccelerometer() != nullptr;
}

void SDLControllerAccelerometer::start() {
    if (auto* c = controllers_->withAccelerometer())
        SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE);
}

void SDLControllerAccelerometer::stop() {
    if (auto* c = controllers_->withAccelerometer())
        SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_FALSE);
}

std::optional<CMAcceleration> SDLControllerAccelerometer::read() {
    auto* c = controllers_->withAccelerometer();
    if (!c)
        return std::nullopt;
    if (!SDL_GameControllerIsSensorEnabled(c, SDL_SENSOR_ACCEL))
        SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE);
    float v[3] = {0, 0, 0};
    if (SDL_GameControllerGetSensorData(c, SDL_SENSOR_ACCEL, v, 3) != 0)
        return std::nullopt;
    // SDL gives the force holding the controller up, in m/s²: x to its right, y out of its
    // face, z towards the player. The platform reports gravity in g on the screen's axes.
    return CMAcceleration{-v[0] / SDL_STANDARD_GRAVITY, v[2] / SDL_STANDARD_GRAVITY,
                          -v[1] / SDL_STANDARD_GRAVITY};
}

} // namespace platform::desktop
