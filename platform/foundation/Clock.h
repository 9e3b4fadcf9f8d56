#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>

namespace platform {

// Seconds on a monotonic scale. The run loop reads all time from one of these.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class SteadyClock final : public Clock {
public:
    double now() const override;
};

// Whole nanoseconds, so that sums of delays such as 0.1 + 0.2 land exactly where expected.
inline std::int64_t toNanoseconds(double seconds) { return std::llround(seconds * 1e9); }
inline double toSeconds(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e9; }

// Time that moves only when told to; tests drive the run loop with it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 1000.0) : now_(toNanoseconds(start)) {}
    double now() const override { return toSeconds(now_.load()); }
    std::int64_t nowNanoseconds() const { return now_.load(); }
    void setNanoseconds(std::int64_t t) { now_.store(t); }
    void set(double t) { now_.store(toNanoseconds(t)); }
    void advance(double seconds) { now_.fetch_add(toNanoseconds(seconds)); }

private:
    std::atomic<std::int64_t> now_;
};

} // namespace platform
