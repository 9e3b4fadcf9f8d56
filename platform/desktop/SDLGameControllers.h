#pragma once

#include <SDL.h>

#include <vector>

namespace platform::desktop {

// The game controllers plugged in, opened on first use and followed as they come and go.
// Their motion sensors stand in for the accelerometer and their rumble for haptic taps.
class SDLGameControllers {
public:
    SDLGameControllers() = default;
    ~SDLGameControllers();
    SDLGameControllers(const SDLGameControllers&) = delete;
    SDLGameControllers& operator=(const SDLGameControllers&) = delete;

    // Closes every controller for good: later questions find none.
    void close();
    // Controllers plugged in or pulled out; other events are left alone.
    void handle(const SDL_Event& event);

    // The first controller with an accelerometer, or with rumble; null when none.
    SDL_GameController* withAccelerometer();
    SDL_GameController* withRumble();

private:
    // Starts SDL's controller support the first time a controller is asked for, so that a
    // launch without one pays nothing.
    bool ensureStarted();
    void open(int deviceIndex);

    bool started_ = false;
    bool failed_ = false;
    std::vector<SDL_GameController*> controllers_;
};

} // namespace platform::desktop
