#pragma once

#include <functional>
#include <memory>

class Timer;

// The caret's blink on the run-loop clock: shown for half a second, hidden for half a second,
// for as long as it runs. Only a first responder runs one, so an unfocused field asks for
// no frames.
class CaretBlink {
public:
    // `changed` runs at each turn (the owner redraws).
    explicit CaretBlink(std::function<void()> changed);
    ~CaretBlink();
    CaretBlink(const CaretBlink&) = delete;
    CaretBlink& operator=(const CaretBlink&) = delete;

    // Shows the caret and starts the half second again (typing and moving the caret do this).
    void restart();
    void stop();
    // Whether the caret is drawn now.
    bool isOn() const { return timer_ && on_; }

    static constexpr double halfPeriod = 0.5;

private:
    std::function<void()> changed_;
    std::shared_ptr<Timer> timer_;
    bool on_ = true;
};
