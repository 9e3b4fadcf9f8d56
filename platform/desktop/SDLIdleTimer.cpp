/*
 * Remembers the setting in a flag and passes it to SDL only while video is initialised.
 */
#include "platform/desktop/SDLIdleTimer.h"

#include <SDL.h>

void SDLIdleTimer::setDisabled(bool disabled) {
    disabled_ = disabled;
    apply();
}

void SDLIdleTimer::apply() const {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (disabled_)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}
