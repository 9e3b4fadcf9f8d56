/*
 * Blinks a text caret with a repeating timer that flips a flag and calls back the owner.
 */
#include "platform/uikit/text/CaretBlink.h"

#include "platform/foundation/Timer.h"

CaretBlink::CaretBlink(std::function<void()> changed)
    : changed_(std::move(changed)) {}

CaretBlink::~CaretBlink() {
    if (timer_)
        timer_->invalidate();
}

void CaretBlink::restart() {
    if (timer_)
        timer_->invalidate();
    on_ = true;
    // The callback captures this, so the destructor must invalidate the timer.
    timer_ = Timer::scheduledTimer(halfPeriod, true, [this](const std::shared_ptr<Timer>&) {
        on_ = !on_;
        changed_();
    });
}

void CaretBlink::stop() {
    if (!timer_)
        return;
    timer_->invalidate();
    timer_.reset();
}
