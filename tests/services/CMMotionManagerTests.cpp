/*
 * Drives CMMotionManager with a simulated accelerometer and a clock that the harness moves by
 * hand, so timing is checked without waiting. The fixture's started() makes a manager whose
 * handler appends to two vectors, and the tests then advance time or tilt the sensor and compare
 * what arrived. The managers of one test share one sensor, which has to run as long as one of them
 * still needs it.
 */
#include "platform/services/CMMotionManager.h"

#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

using testsupport::Harness;

namespace {

class CMMotionManagerTest : public ::testing::Test {
protected:
    // The handler holds the fixture by pointer, so the managers must go before the vectors do; as
    // locals of a test body they do. Readings of every manager made here land in the same vectors.
    std::shared_ptr<CMMotionManager> started(double interval = 0.01) {
        auto manager = std::make_shared<CMMotionManager>();
        manager->setAccelerometerUpdateInterval(interval);
        manager->startAccelerometerUpdates(
            OperationQueue::current(),
            [this](const std::shared_ptr<CMAccelerometerData>& data, const std::optional<NSError>& error) {
                ASSERT_FALSE(error);
                readings.push_back(data->acceleration.z);
                times.push_back(data->timestamp);
            });
        return manager;
    }
    Harness h;
    std::vector<double> readings;
    std::vector<double> times;
};

} // namespace

TEST_F(CMMotionManagerTest, ReadingsComeAtTheIntervalOnTheMainQueue) {
    h.accelerometer().reading = CMAcceleration{0, 0, 0.25};
    auto manager = started(0.05);
    EXPECT_TRUE(manager->isAccelerometerAvailable());
    EXPECT_TRUE(manager->isAccelerometerActive());
    // Half a second at 0.05 gives ten readings, the first at t0 + 0.05 and the last at t0 + 0.5,
    // so none is due at the moment of starting. The tolerance absorbs rounding in the sums.
    const double t0 = RunLoop::main().now();
    h.advance(0.5);
    ASSERT_EQ(readings.size(), 10u);
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], t0 + 0.05 * (i + 1), 1e-9);
    EXPECT_EQ(readings.front(), 0.25);
    // The fastest rate is a hundred a second.
    manager->setAccelerometerUpdateInterval(0.001);
    // The requested 0.001 is raised to 0.01, and the getter returns the raised value.
    EXPECT_EQ(manager->accelerometerUpdateInterval(), 0.01);
}

TEST_F(CMMotionManagerTest, ANewReadingArrivesAtOnceThroughTheQueueNotInsideTheSensor) {
    auto manager = started();
    h.accelerometer().tilt(-1); // the handler runs on the queue's next turn, not here
    EXPECT_TRUE(readings.empty());
    h.settle();
    EXPECT_EQ(readings, std::vector<double>{-1});
    EXPECT_EQ(manager->accelerometerData()->acceleration.z, -1);
}

TEST_F(CMMotionManagerTest, StoppingOrReleasingEndsTheUpdatesAndSwitchesTheSensorOff) {
    auto manager = started();
    EXPECT_TRUE(h.accelerometer().isActive());
    // A second manager shares the sensor; releasing the first leaves it on for the second.
    auto second = started();
    // The sensor was switched on once for both managers.
    EXPECT_EQ(h.accelerometer().starts, 1);
    // One tilt queues two deliveries. Releasing the first manager before the queue turns cancels
    // its own, so 0.5 is recorded once and not twice.
    h.accelerometer().tilt(0.5); // queued for both
    manager.reset();
    h.settle();
    EXPECT_EQ(readings, std::vector<double>{0.5}) << "the released manager's queued reading is dropped";
    EXPECT_TRUE(h.accelerometer().isActive());
    second->stopAccelerometerUpdates();
    EXPECT_FALSE(h.accelerometer().isActive());
    EXPECT_EQ(h.accelerometer().stops, 1);
    // Nothing is left to wake the loop.
    EXPECT_FALSE(RunLoop::main().nextDeadline());
    // A timer still running at 0.01 would add about a hundred readings in this second.
    h.advance(1);
    EXPECT_EQ(readings.size(), 1u);
}

TEST_F(CMMotionManagerTest, WithoutASourceNothingArrives) {
    h.accelerometer().available = false;
    auto manager = started();
    EXPECT_FALSE(manager->isAccelerometerAvailable());
    // Starting without an available sensor does not make the manager active.
    EXPECT_FALSE(manager->isAccelerometerActive());
    h.advance(0.1);
    EXPECT_TRUE(readings.empty());
    // A sensor with no reading yet delivers nothing either.
    h.accelerometer().available = true;
    // An empty reading differs from a reading of zero: the sensor is available here but has
    // nothing to deliver.
    h.accelerometer().reading.reset();
    manager = started();
    h.advance(0.1);
    EXPECT_TRUE(readings.empty());
}
