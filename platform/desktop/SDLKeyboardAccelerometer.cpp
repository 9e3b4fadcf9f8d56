#include "platform/desktop/SDLKeyboardAccelerometer.h"

#include <SDL.h>

namespace platform::desktop {

bool SDLKeyboardAccelerometer::isAvailable() const {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

std::optional<CMAcceleration> SDLKeyboardAccelerometer::read() {
    if (!isAvailable())
        return std::nullopt;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    double z = 0;
    if (keys[SDL_SCANCODE_DOWN] && !keys[SDL_SCANCODE_UP])
        z = 1;
    else if (keys[SDL_SCANCODE_UP] && !keys[SDL_SCANCODE_DOWN])
        z = -1;
    return CMAcceleration{0, 0, z};
}

} // namespace platform::desktop
