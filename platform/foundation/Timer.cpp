#include "platform/foundation/Timer.h"

ZB_REGISTER_CLASS(Timer, NSObject) {}

std::shared_ptr<Timer> Timer::scheduledTimer(double timeInterval, const ObjectPtr& target, const Selector& selector,
                                             std::any userInfo, bool repeats) {
    auto timer = std::make_shared<Timer>();
    timer->interval_ = timeInterval;
    timer->repeats_ = repeats;
    timer->target_ = target;
    timer->selector_ = selector;
    timer->userInfo_ = std::move(userInfo);
    timer->valid_ = true;
    timer->arm(RunLoop::main().now() + timer->interval_);
    return timer;
}

std::shared_ptr<Timer> Timer::scheduledTimer(double timeInterval, bool repeats, Block block) {
    auto timer = std::make_shared<Timer>();
    timer->interval_ = timeInterval;
    timer->repeats_ = repeats;
    timer->block_ = std::move(block);
    timer->valid_ = true;
    timer->arm(RunLoop::main().now() + timer->interval_);
    return timer;
}

Timer::~Timer() {
    if (task_)
        RunLoop::main().cancel(task_);
}

void Timer::arm(double at) {
    fireDate_ = at;
    // The run loop's entry holds the timer, as a run loop retains its scheduled timers.
    auto self = sharedAs<Timer>();
    task_ = RunLoop::main().schedule(at, [self] {
        self->task_ = 0;
        if (!self->valid_)
            return;
        if (self->repeats_) {
            // Next fire on the original schedule; fires missed while the loop was busy are skipped.
            double next = self->fireDate_ + std::max(self->interval_, 0.0001);
            double now = RunLoop::main().now();
            while (next <= now)
                next += std::max(self->interval_, 0.0001);
            self->arm(next);
        }
        self->fire();
    });
}

void Timer::fire() {
    if (!valid_)
        return;
    // Copies: the callee may invalidate this timer, which drops the originals.
    auto self = sharedAs<Timer>();
    if (auto block = block_)
        block(self);
    else if (auto target = target_)
        target->perform(selector_, self);
    if (!repeats_)
        invalidate();
}

void Timer::invalidate() {
    if (!valid_)
        return;
    valid_ = false;
    if (task_) {
        RunLoop::main().cancel(task_);
        task_ = 0;
    }
    // Releasing the target may release the last owner of this timer: keep it alive until done.
    auto self = sharedAs<Timer>();
    target_.reset();
    block_ = nullptr;
}
