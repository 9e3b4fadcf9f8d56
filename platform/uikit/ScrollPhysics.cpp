/*
 * Computes scroll motion in closed form: a factory works out the phase, times and edge once, and
 * `at` then evaluates any moment without stepping through earlier ones. A motion rests,
 * decelerates exponentially, or follows a damped spring; a deceleration that meets an edge hands
 * over to the spring at a precomputed time.
 */
#include "platform/uikit/ScrollPhysics.h"

#include <cmath>

namespace platform::scroll {

namespace {

// How stiff the edge's spring is (per second); critically damped, so it never wobbles.
constexpr double springRate = 12;
// A motion ends once what is left of it is less than this (points).
constexpr CGFloat restDistance = 0.5;
// The rubber band's give: the platform's feel.
constexpr CGFloat bandCoefficient = 0.55;

// The rate is the share of velocity kept each millisecond, turned here into the time constant of
// exp(-t / tau). 0.998 gives about 0.5 s and 0.99 about 0.1 s; the rate must lie strictly between
// 0 and 1.
double timeConstant(double rate) {
    return -0.001 / std::log(rate);
}

} // namespace

CGFloat rubberBand(CGFloat overshoot, CGFloat dimension) {
    if (dimension <= 0)
        return 0;
    // With a dimension of 500, an overshoot of 100 shows about 49.5 points.
    const CGFloat shown = (1 - 1 / (std::abs(overshoot) * bandCoefficient / dimension + 1)) * dimension;
    return std::copysign(shown, overshoot);
}

CGFloat rubberBandInverse(CGFloat shown, CGFloat dimension) {
    if (dimension <= 0)
        return 0;
    // The cap keeps the divisor above zero when `shown` reaches the dimension.
    const CGFloat fraction = std::min(std::abs(shown) / dimension, 0.99);
    return std::copysign(std::abs(shown) / (bandCoefficient * (1 - fraction)), shown);
}

AxisMotion AxisMotion::decelerate(CGFloat position, CGFloat velocity, CGFloat low, CGFloat high, bool bounces,
                                  double rate) {
    AxisMotion m;
    m.position_ = position;
    m.tau_ = timeConstant(rate);
    // Content let go past an edge springs back to it, unless it was flicked back into the
    // range hard enough to decelerate past the edge on its own.
    const bool beyond = position < low || position > high;
    const CGFloat coast = position + velocity * m.tau_;
    // `coast` is where the motion would stop unhindered. At -50 with low 0 and the normal rate,
    // 200 points per second coasts to about 50 and decelerates, while 50 reaches only -25 and
    // springs back.
    if (beyond && !(position < low ? coast > low : coast < high)) {
        m.edge_ = position < low ? low : high;
        if (!bounces) {
            m.position_ = m.edge_;
            return m;
        }
        m.phase_ = Phase::spring;
        m.springOffset_ = position - m.edge_;
        m.springVelocity_ = velocity;
        return m;
    }
    if (std::abs(velocity) * m.tau_ < restDistance)
        return m;
    m.phase_ = Phase::decelerate;
    m.velocity_ = velocity;
    m.target_ = position + velocity * m.tau_;
    // Solves for the time when the remaining distance, |velocity| * tau * exp(-t / tau), falls to
    // restDistance.
    m.stopAt_ = m.tau_ * std::log(std::abs(velocity) * m.tau_ / restDistance);
    if (m.target_ > high || m.target_ < low) {
        const CGFloat edge = m.target_ > high ? high : low;
        // Solves the deceleration for the time it reaches the edge. From 0 at 1000 points per
        // second with the edge at 100, that is about 0.11 s, with some 800 points per second left
        // for the spring.
        const double meets = -m.tau_ * std::log(1 - (edge - position) / (velocity * m.tau_));
        if (bounces) {
            m.springs_ = true;
            m.springStart_ = meets;
            m.edge_ = edge;
            m.springVelocity_ = velocity * std::exp(-meets / m.tau_);
        } else {
            m.stopAt_ = meets;
            m.target_ = edge;
        }
    }
    return m;
}

AxisMotion AxisMotion::glide(CGFloat from, CGFloat to, double rate) {
    AxisMotion m;
    m.position_ = to;
    if (std::abs(to - from) < restDistance)
        return m;
    m.phase_ = Phase::decelerate;
    m.position_ = from;
    m.tau_ = timeConstant(rate);
    // Chosen so that velocity * tau equals the whole distance, which makes the deceleration land
    // on `to`.
    m.velocity_ = (to - from) / m.tau_;
    m.target_ = to;
    m.stopAt_ = m.tau_ * std::log(std::abs(to - from) / restDistance);
    return m;
}

AxisMotion::Sample AxisMotion::at(double t) const {
    switch (phase_) {
    case Phase::rest:
        return {position_, 0, true};
    case Phase::spring:
        return spring(t);
    case Phase::decelerate:
        break;
    }
    if (springs_ && t >= springStart_)
        return spring(t - springStart_);
    if (!springs_ && t >= stopAt_)
        return {target_, 0, true};
    const double decay = std::exp(-t / tau_);
    return {position_ + velocity_ * tau_ * (1 - decay), velocity_ * decay, false};
}

AxisMotion::Sample AxisMotion::spring(double t) const {
    // Critically damped solution (offset + b * t) * exp(-springRate * t); `b` makes its initial
    // slope equal the starting velocity.
    const double b = springVelocity_ + springRate * springOffset_;
    const double decay = std::exp(-springRate * t);
    const CGFloat offset = (springOffset_ + b * t) * decay;
    const CGFloat velocity = (springVelocity_ - springRate * b * t) * decay;
    // Both must be small: a bounce starts with zero offset, so testing the offset alone would end
    // it at once.
    if (std::abs(offset) < restDistance / 2 && std::abs(velocity) < 5)
        return {edge_, 0, true};
    return {edge_ + offset, velocity, false};
}

CGFloat AxisMotion::restingPosition() const {
    switch (phase_) {
    case Phase::rest:
        return position_;
    case Phase::spring:
        return edge_;
    case Phase::decelerate:
        break;
    }
    return springs_ ? edge_ : target_;
}

} // namespace platform::scroll
