#pragma once

#include "platform/services/AccelerometerSource.h"

#include <memory>

namespace platform::desktop {

class SDLGameControllers;

// A game controller's motion sensor, its face standing for the screen: face to the floor is
// z = +1, face to the ceiling z = -1. The sensor is switched on only while someone listens.
class SDLControllerAccelerometer : public AccelerometerSource {
public:
    explicit SDLControllerAccelerometer(std::shared_ptr<SDLGameControllers> controllers)
        : controllers_(std::move(controllers)) {}

    std::string name() const override { return "game controller motion sensor"; }
    bool isAvailable() const override;
    std::optional<CMAcceleration> read() override;

protected:
    void start() override;
    void stop() override;

private:
    std::shared_ptr<SDLGameControllers> controllers_;
};

} // namespace platform::desktop
