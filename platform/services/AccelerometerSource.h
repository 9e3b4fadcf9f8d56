#pragma once

#include "platform/services/CMAccelerometerData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Where accelerometer readings come from: a tablet's sensor, a game controller's motion sensor,
// the keyboard, or a test's fake. Main thread only.
class AccelerometerSource {
public:
    virtual ~AccelerometerSource() = default;

    virtual std::string name() const = 0;
    virtual bool isAvailable() const = 0;
    // The reading now, in g along the device's axes; nothing while the source has none.
    virtual std::optional<CMAcceleration> read() = 0;

    // The first user switches the hardware on, the last one off again, so that nothing wakes
    // while no one listens.
    void acquire();
    void release();
    bool isActive() const { return users_ > 0; }

    // Users hear of a new reading at once, between their regular samples.
    using ListenerId = std::uint64_t;
    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);

protected:
    virtual void start() {}
    virtual void stop() {}
    // A source that learns of a change (a key, a test's tilt) tells its users.
    void readingChanged();

private:
    int users_ = 0;
    ListenerId nextListener_ = 1;
    std::map<ListenerId, std::function<void()>> listeners_;
};

// The sources of this machine in order of preference; the first available one is used.
class AccelerometerSources {
public:
    // By default the Linux sensor alone; the desktop adds the controller and the keyboard.
    static void install(std::vector<std::shared_ptr<AccelerometerSource>> inPreferenceOrder);
    static std::shared_ptr<AccelerometerSource> preferred();
};
