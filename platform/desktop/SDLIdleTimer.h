#pragma once

#include "platform/services/IdleTimer.h"

// Holds the desktop's screen saver off while the application disables the idle timer.
class SDLIdleTimer : public IdleTimer {
public:
    void setDisabled(bool disabled) override;
    // Applies the setting once SDL's video is up (a setting made before that waits for it).
    void apply() const;

private:
    bool disabled_ = false;
};
