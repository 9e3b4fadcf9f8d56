#pragma once

#include <memory>

// An acceleration in g along the device's axes: x to the right of the portrait screen, y to its
// top, z out of its face. Gravity alone gives z = -1 lying face up and z = +1 lying face down.
struct CMAcceleration {
    double x = 0;
    double y = 0;
    double z = 0;
};

// One accelerometer reading; `timestamp` is seconds on the main run loop's clock.
class CMAccelerometerData {
public:
    CMAccelerometerData(CMAcceleration acceleration, double timestamp)
        : acceleration(acceleration)
        , timestamp(timestamp) {}

    const CMAcceleration acceleration;
    const double timestamp;
};
