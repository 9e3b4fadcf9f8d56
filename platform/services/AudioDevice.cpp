#include "platform/services/AudioDevice.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/MP3Probe.h"

#include <mutex>

namespace {

class SilentVoice : public AudioVoice {
public:
    explicit SilentVoice(double duration)
        : duration_(duration) {}
    bool prepare() override { return true; }
    bool play() override {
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

std::mutex mutex;
std::shared_ptr<AudioDevice>& slot() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<SilentAudioDevice>();
    return device;
}

} // namespace

Result<std::shared_ptr<AudioVoice>> SilentAudioDevice::load(const std::filesystem::path& file) {
    auto info = probeMP3(file);
    if (!info)
        return info.error();
    return std::shared_ptr<AudioVoice>(std::make_shared<SilentVoice>(info->duration));
}

std::shared_ptr<AudioDevice> AudioDevice::shared() {
    std::lock_guard lock(mutex);
    return slot();
}

void AudioDevice::setShared(std::shared_ptr<AudioDevice> device) {
    std::lock_guard lock(mutex);
    slot() = device ? std::move(device) : std::make_shared<SilentAudioDevice>();
}
