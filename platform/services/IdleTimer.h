#pragma once

#include <memory>

// Keeps the screen from dimming while the application asks for it (the desktop holds off the
// screen saver).
class IdleTimer {
public:
    virtual ~IdleTimer() = default;
    virtual void setDisabled(bool disabled) = 0;

    // The installed service; without one, nothing happens.
    static std::shared_ptr<IdleTimer> shared();
    static void setShared(std::shared_ptr<IdleTimer> timer);
};
