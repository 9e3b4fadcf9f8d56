/*
 * Samples the preferred accelerometer source at a fixed interval and hands readings to a handler
 * on the caller's queue. A run loop task and the source's change listener both lead to sample, and
 * stopAccelerometerUpdates undoes everything a start set up.
 */
#include "platform/services/CMMotionManager.h"

#include "platform/foundation/OperationQueue.h"

ZB_REGISTER_CLASS(CMMotionManager, NSObject) {}

namespace {
constexpr double fastestInterval = 0.01;
}

CMMotionManager::~CMMotionManager() {
    stopAccelerometerUpdates();
}

void CMMotionManager::setAccelerometerUpdateInterval(double seconds) {
    // Shorter intervals are raised to the minimum: 0.001 becomes 0.01, while 0.02 stays.
    interval_ = seconds > fastestInterval ? seconds : fastestInterval;
}

bool CMMotionManager::isAccelerometerAvailable() const {
    return AccelerometerSources::preferred() != nullptr;
}

void CMMotionManager::startAccelerometerUpdates(OperationQueue* queue, AccelerometerHandler handler) {
    // Comes before the checks, so even a start that is then refused ends the earlier updates.
    stopAccelerometerUpdates();
    auto source = AccelerometerSources::preferred();
    if (!source || !queue || !handler)
        return;
    source_ = std::move(source);
    queue_ = queue;
    delivery_ = std::make_shared<Delivery>(Delivery{std::move(handler)});
    source_->acquire();
    // NOTE: the listener and the sampling task hold the manager weakly; the manager's owner
    // decides how long updates go on.
    std::weak_ptr<CMMotionManager> weak = sharedAs<CMMotionManager>();
    listener_ = source_->addListener([weak] {
        if (auto self = weak.lock())
            self->sample();
    });
    scheduleSample(RunLoop::main().now() + interval_);
}

void CMMotionManager::stopAccelerometerUpdates() {
    // Makes a repeated stop harmless and keeps one release for each acquire.
    if (!source_)
        return;
    RunLoop::main().cancel(task_);
    task_ = 0;
    source_->removeListener(listener_);
    source_->release();
    source_.reset();
    delivery_.reset();
    queue_ = nullptr;
}

void CMMotionManager::scheduleSample(double at) {
    nextSample_ = at;
    std::weak_ptr<CMMotionManager> weak = sharedAs<CMMotionManager>();
    task_ = RunLoop::main().schedule(at, [weak] {
        auto self = weak.lock();
        if (!self || !self->source_)
            return;
        self->task_ = 0;
        self->sample();
        // A fixed rate: a late turn of the loop does not shift the samples after it.
        double next = self->nextSample_ + self->interval_;
        double now = RunLoop::main().now();
        self->scheduleSample(next > now ? next : now + self->interval_);
    });
}

void CMMotionManager::sample() {
    if (!source_)
        return;
    auto reading = source_->read();
    if (!reading)
        return;
    latest_ = std::make_shared<CMAccelerometerData>(*reading, RunLoop::main().now());
    // Held weakly, so resetting delivery_ on stop also silences operations already queued.
    std::weak_ptr<Delivery> delivery = delivery_;
    queue_->addOperation([delivery, data = latest_] {
        // Stopped meanwhile: the manager no longer delivers.
        if (auto d = delivery.lock()) {
            auto handler = d->handler;
            handler(data, std::nullopt);
        }
    });
}
