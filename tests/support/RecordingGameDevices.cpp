/*
 * Wraps each voice the silent device loads in one that notes starts and early stops in the
 * device's lists, then forwards the call. Start times and haptic taps are stamped from the main
 * run loop, so they follow whatever clock it runs on.
 */
#include "tests/support/RecordingGameDevices.h"

#include "platform/foundation/RunLoop.h"

namespace testsupport {

namespace {
class RecordingVoice : public AudioVoice {
public:
    RecordingVoice(std::shared_ptr<AudioVoice> inner, std::string name, RecordingAudioDevice& device)
        : inner_(std::move(inner))
        , name_(std::move(name))
        , device_(device) {}
    bool prepare() override { return inner_->prepare(); }
    bool play() override {
        // Noted before the inner voice answers, so a start that fails is listed too.
        device_.played.push_back({name_, RunLoop::main().now()});
        return inner_->play();
    }
    void stop() override {
        // Asked before stopping, so a sound that had already ended is not listed as cut off.
        if (inner_->isPlaying())
            device_.cutOff.push_back(name_);
        inner_->stop();
    }
    bool isPlaying() const override { return inner_->isPlaying(); }
    double duration() const override { return inner_->duration(); }

private:
    std::shared_ptr<AudioVoice> inner_;
    std::string name_;
    // A plain reference: the device must outlive its voices.
    RecordingAudioDevice& device_;
};
} // namespace

std::optional<NSError> RecordingAudioDevice::setPlaybackCategory() {
    return categoryError;
}

std::optional<NSError> RecordingAudioDevice::activate() {
    ++activations;
    return activationError;
}

Result<std::shared_ptr<AudioVoice>> RecordingAudioDevice::load(const std::filesystem::path& file) {
    auto voice = SilentAudioDevice::load(file);
    if (!voice)
        return voice.error();
    return std::shared_ptr<AudioVoice>(
        std::make_shared<RecordingVoice>(voice.value(), file.stem().string(), *this));
}

void RecordingHaptics::impact(UIImpactFeedbackStyle style, double) {
    taps.push_back({style, RunLoop::main().now()});
}

} // namespace testsupport
