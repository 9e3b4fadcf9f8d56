#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AccelerometerSource.h"

#include <functional>
#include <memory>
#include <optional>

class OperationQueue;

// The accelerometer: readings of the preferred source, sampled every update interval on the
// main run loop and handed to the handler on the queue asked for. Stopping, or releasing the
// manager, ends the updates at once: no sample is taken and none still queued is delivered.
class CMMotionManager : public NSObject {
    ZB_OBJECT(CMMotionManager)
public:
    using AccelerometerHandler =
        std::function<void(const std::shared_ptr<CMAccelerometerData>&, const std::optional<NSError>&)>;

    CMMotionManager() = default;
    ~CMMotionManager() override;

    double accelerometerUpdateInterval() const { return interval_; }
    // Seconds; below 0.01 (the sensors' fastest rate) counts as 0.01.
    void setAccelerometerUpdateInterval(double seconds);

    bool isAccelerometerAvailable() const;
    bool isAccelerometerActive() const { return source_ != nullptr; }
    // The latest reading; nothing before the first.
    const std::shared_ptr<CMAccelerometerData>& accelerometerData() const { return latest_; }

    // Main thread. Without an available source nothing arrives. Starting again replaces the handler.
    void startAccelerometerUpdates(OperationQueue* queue, AccelerometerHandler handler);
    void stopAccelerometerUpdates();

private:
    // Shared with the operations on their way to the queue, so that a stopped manager's last
    // samples are dropped.
    struct Delivery {
        AccelerometerHandler handler;
    };
    void scheduleSample(double at);
    void sample();

    double interval_ = 0.01;
    std::shared_ptr<AccelerometerSource> source_;
    AccelerometerSource::ListenerId listener_ = 0;
    OperationQueue* queue_ = nullptr;
    std::shared_ptr<Delivery> delivery_;
    std::shared_ptr<CMAccelerometerData> latest_;
    RunLoop::TaskId task_ = 0;
    double nextSample_ = 0;
};
