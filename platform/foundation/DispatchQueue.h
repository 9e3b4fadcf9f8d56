#pragma once

#include <functional>

// A point in time on the main run loop's clock.
struct DispatchTime {
    double seconds = 0;
    static DispatchTime now();
    DispatchTime operator+(double delay) const { return {seconds + delay}; }
};

// The main queue: work handed to it runs on the main thread, in the run loop. A closure
// keeps alive whatever it captures strongly until it has run.
class DispatchQueue {
public:
    static DispatchQueue& main();

    // Any thread.
    void async(std::function<void()> work);
    // Main thread. Due work runs in deadline order, equal deadlines in submission order.
    void asyncAfter(DispatchTime deadline, std::function<void()> work);

private:
    DispatchQueue() = default;
};
