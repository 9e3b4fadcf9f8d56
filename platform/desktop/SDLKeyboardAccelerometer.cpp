/*
 * Key events update two held-key flags through set(), which announces a new reading; read() works
 * out z from those flags when asked.
 */
#include "platform/desktop/SDLKeyboardAccelerometer.h"

namespace platform::desktop {

std::optional<CMAcceleration> SDLKeyboardAccelerometer::read() {
    double z = down_ == up_ ? 0 : down_ ? 1 : -1;
    return CMAcceleration{0, 0, z};
}

void SDLKeyboardAccelerometer::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool pressed = event.type == SDL_KEYDOWN;
        if (event.key.keysym.scancode == SDL_SCANCODE_DOWN)
            set(pressed, up_);
        else if (event.key.keysym.scancode == SDL_SCANCODE_UP)
            set(down_, pressed);
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            set(false, false);
        break;
    default:
        break;
    }
}

void SDLKeyboardAccelerometer::set(bool down, bool up) {
    // Auto-repeat sends SDL_KEYDOWN again while a key is held; without this check each repeat
    // would announce an unchanged reading.
    if (down == down_ && up == up_)
        return;
    down_ = down;
    up_ = up;
    readingChanged();
}

} // namespace platform::desktop
