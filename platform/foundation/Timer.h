#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"

#include <any>

// A timer on the main run loop. It first fires one interval after it is scheduled; a
// repeating timer keeps firing, and keeps its target alive, until invalidate().
class Timer : public NSObject {
    ZB_OBJECT(Timer)
public:
    using Block = std::function<void(const std::shared_ptr<Timer>&)>;

    static std::shared_ptr<Timer> scheduledTimer(double timeInterval, const ObjectPtr& target, const Selector& selector,
                                                 std::any userInfo, bool repeats);
    static std::shared_ptr<Timer> scheduledTimer(double timeInterval, bool repeats, Block block);

    Timer() = default;
    ~Timer() override;

    // Stops the timer for good and lets go of its target; harmless when already stopped.
    void invalidate();
    bool isValid() const { return valid_; }
    // Fires now without changing the schedule (a non-repeating timer is then invalidated).
    void fire();

    double timeInterval() const { return interval_; }
    const std::any& userInfo() const { return userInfo_; }
    double fireDate() const { return fireDate_; }

private:
    void arm(double at);

    double interval_ = 0;
    bool repeats_ = false;
    bool valid_ = false;
    double fireDate_ = 0;
    ObjectPtr target_;
    Selector selector_;
    Block block_;
    std::any userInfo_;
    RunLoop::TaskId task_ = 0;
};
