#pragma once

#include "platform/services/AccelerometerSource.h"
#include "platform/services/AudioDevice.h"
#include "platform/services/HapticEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The accelerometer of a test: it holds the reading a test sets and tells its listeners at
// once, as a real sensor's next sample would.
class RecordingAccelerometer : public AccelerometerSource {
public:
    std::string name() const override { return "test accelerometer"; }
    bool isAvailable() const override { return available; }
    std::optional<CMAcceleration> read() override { return reading; }

    void tilt(double z) {
        reading = CMAcceleration{0, 0, z};
        readingChanged();
    }

    bool available = true;
    std::optional<CMAcceleration> reading = CMAcceleration{0, 0, 0};
    int starts = 0;
    int stops = 0;

protected:
    void start() override { ++starts; }
    void stop() override { ++stops; }
};

// A sound that began to play: its file's base name and the run loop's time.
struct PlayedSound {
    std::string name;
    double time = 0;
};

// Plays nothing but records every sound started, and can refuse the session.
class RecordingAudioDevice : public SilentAudioDevice {
public:
    std::optional<NSError> setPlaybackCategory() override;
    std::optional<NSError> activate() override;
    Result<std::shared_ptr<AudioVoice>> load(const std::filesystem::path& file) override;

    std::vector<PlayedSound> played;
    // Sounds stopped (or released) while they still sounded.
    std::vector<std::string> cutOff;
    int activations = 0;
    std::optional<NSError> categoryError;
    std::optional<NSError> activationError;
};

// A haptic tap: its style and the run loop's time.
struct HapticTap {
    UIImpactFeedbackStyle style;
    double time = 0;
};

class RecordingHaptics : public HapticEngine {
public:
    void impact(UIImpactFeedbackStyle style, double intensity) override;
    std::vector<HapticTap> taps;
};

} // namespace testsupport
