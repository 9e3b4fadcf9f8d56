#pragma once

#include "platform/foundation/Result.h"

#include <filesystem>
#include <memory>
#include <optional>

// One loaded sound on its way to the speakers; it plays once. Releasing it ends its sound.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;
    virtual bool prepare() = 0;
    virtual bool play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual double duration() const = 0;
};

// The machine's sound output behind the audio session and its players. Without a sound card
// (a headless run, CI) sounds play silently: that is not a failure.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Errors carry a description a person can read.
    virtual std::optional<NSError> setPlaybackCategory() = 0;
    virtual std::optional<NSError> activate() = 0;
    virtual Result<std::shared_ptr<AudioVoice>> load(const std::filesystem::path& file) = 0;

    // The installed device; without one, the silent device.
    static std::shared_ptr<AudioDevice> shared();
    static void setShared(std::shared_ptr<AudioDevice> device);
};

// Plays nothing, but checks each file as a real device would and keeps time like one: a voice
// plays for its file's length on the main run loop's clock.
class SilentAudioDevice : public AudioDevice {
public:
    std::optional<NSError> setPlaybackCategory() override { return std::nullopt; }
    std::optional<NSError> activate() override { return std::nullopt; }
    Result<std::shared_ptr<AudioVoice>> load(const std::filesystem::path& file) override;
};
