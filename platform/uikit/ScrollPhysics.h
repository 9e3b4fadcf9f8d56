#pragma once

#include "platform/uikit/Geometry.h"

// How scrolled content moves along one axis, as functions of time so that a frame shows the
// same place whatever the frame rate: the rubber band past an edge while a finger drags, the
// deceleration after the finger lifts, the bounce off an edge and the spring back to it.
namespace platform::scroll {

// Deceleration rates, per millisecond, as the platform names them.
constexpr double normalDecelerationRate = 0.998;
constexpr double fastDecelerationRate = 0.99;

// How far content dragged `overshoot` points past an edge shows beyond it, in a view
// `dimension` points long: less and less the further it goes, never as far as the dimension.
CGFloat rubberBand(CGFloat overshoot, CGFloat dimension);
// The overshoot a finger must have dragged to show `shown` points past the edge.
CGFloat rubberBandInverse(CGFloat shown, CGFloat dimension);

// One axis left to move by itself from a position and a velocity (points per second) at time 0.
class AxisMotion {
public:
    struct Sample {
        CGFloat position = 0;
        CGFloat velocity = 0;
        bool done = true;
    };

    AxisMotion() = default;
    // Decelerates at `rate`; past [low, high] it springs back to the edge (or, without
    // `bounces`, stops there).
    static AxisMotion decelerate(CGFloat position, CGFloat velocity, CGFloat low, CGFloat high, bool bounces,
                                 double rate = normalDecelerationRate);
    // Eases from `from` to `to`, quickly at first, as a wheel step glides.
    static AxisMotion glide(CGFloat from, CGFloat to, double rate = fastDecelerationRate);

    Sample at(double t) const;
    // Where it comes to rest.
    CGFloat restingPosition() const;

private:
    enum class Phase { rest, decelerate, spring };
    // The spring phase starts at `springStart_` from the edge with the velocity it had there.
    Sample spring(double t) const;

    Phase phase_ = Phase::rest;
    CGFloat position_ = 0, velocity_ = 0;
    double tau_ = 0;       // the deceleration's time constant, in seconds
    double stopAt_ = 0;    // the deceleration's end (it lands at target_), or where it meets the edge
    CGFloat target_ = 0;   // where the deceleration alone would stop
    bool springs_ = false; // the deceleration meets an edge and bounces off it
    double springStart_ = 0;
    CGFloat edge_ = 0, springOffset_ = 0, springVelocity_ = 0;
};

} // namespace platform::scroll
