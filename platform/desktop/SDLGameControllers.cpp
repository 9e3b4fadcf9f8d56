/*
 * Opens the connected game controllers on first use and finds one with a motion sensor or with
 * rumble. The two lookups start SDL's controller support through ensureStarted(); from then on
 * handle() keeps the list in step with controllers plugged in and pulled out. close() ends this
 * for good.
 */
#include "platform/desktop/SDLGameControllers.h"

#include "platform/foundation/Console.h"

#include <algorithm>
#include <string>

namespace platform::desktop {

SDLGameControllers::~SDLGameControllers() {
    close();
}

void SDLGameControllers::close() {
    for (auto* controller : controllers_)
        SDL_GameControllerClose(controller);
    controllers_.clear();
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    started_ = false;
    // Makes ensureStarted() refuse from now on, so a late lookup gets null instead of starting
    // SDL's subsystems again.
    failed_ = true;
}

bool SDLGameControllers::ensureStarted() {
    if (started_ || failed_)
        return started_;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        failed_ = true;
        platform::consoleLine(std::string("Desktop: no game controller support: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    // Sensor readings are sampled when asked for; as events they would only wake the loop.
    SDL_EventState(SDL_CONTROLLERSENSORUPDATE, SDL_IGNORE);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        open(i);
    return true;
}

void SDLGameControllers::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A controller present at start can turn up both in ensureStarted()'s loop and as an added
    // event; comparing instance ids keeps it from being listed twice.
    for (auto* c : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id)
            return;
    if (auto* controller = SDL_GameControllerOpen(deviceIndex))
        controllers_.push_back(controller);
}

void SDLGameControllers::handle(const SDL_Event& event) {
    if (!started_)
        return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device this field is a device index, for a removed one an instance id.
        open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto gone = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == event.cdevice.which;
        });
        if (gone != controllers_.end()) {
            SDL_GameControllerClose(*gone);
            controllers_.erase(gone);
        }
    }
}

SDL_GameController* SDLGameControllers::withAccelerometer() {
    if (!ensureStarted())
        return nullptr;
    // The first match in the order they were opened. The pointer holds only until that controller
    // is removed or close() runs.
    for (auto* c : controllers_)
        if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL))
            return c;
    return nullptr;
}

SDL_GameController* SDLGameControllers::withRumble() {
    if (!ensureStarted())
        return nullptr;
    for (auto* c : controllers_)
        if (SDL_GameControllerHasRumble(c))
            return c;
    return nullptr;
}

} // namespace platform::desktop
