/*
 * Provides the process-wide audio device and the silent one used by default. The silent device
 * probes a file as MP3 for its length and returns a voice that only keeps time.
 */
#include "platform/services/AudioDevice.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ServiceSlot.h"
#include "platform/services/MP3Probe.h"

namespace {

class SilentVoice : public AudioVoice {
public:
    explicit SilentVoice(double duration)
        : duration_(duration) {}
    bool prepare() override { return true; }
    bool play() override {
        // No timer is needed: a 2.5 second sound started at 10.0 counts as playing until the clock
        // reaches 12.5. Playing again moves the end.
        endsAt_ = RunLoop::main().now() + duration_;
        return true;
    }
    void stop() override { endsAt_.reset(); }
    bool isPlaying() const override { return endsAt_ && RunLoop::main().now() < *endsAt_; }
    double duration() const override { return duration_; }

private:
    double duration_;
    std::optional<double> endsAt_;
};

ServiceSlot<AudioDevice>& slot() {
    static ServiceSlot<AudioDevice> device([] { return std::make_shared<SilentAudioDevice>(); });
    return device;
}

} // namespace

Result<std::shared_ptr<AudioVoice>> SilentAudioDevice::load(const std::filesystem::path& file) {
    auto info = probeMP3(file);
    // A file that fails the probe gives an error even though nothing would be heard.
    if (!info)
        return info.error();
    return std::shared_ptr<AudioVoice>(std::make_shared<SilentVoice>(info->duration));
}

std::shared_ptr<AudioDevice> AudioDevice::shared() {
    return slot().get();
}

void AudioDevice::setShared(std::shared_ptr<AudioDevice> device) {
    slot().set(std::move(device));
}
