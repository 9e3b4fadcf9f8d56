#pragma once

#include "platform/services/AudioDevice.h"

#include <memory>

namespace platform::desktop {

// Sounds through SDL2_mixer. The sound card is opened at the first activation; when there is
// none (a headless machine) sounds play silently, which is no failure.
class SDLAudioDevice : public AudioDevice {
public:
    SDLAudioDevice();
    ~SDLAudioDevice() override;

    std::optional<NSError> setPlaybackCategory() override;
    std::optional<NSError> activate() override;
    Result<std::shared_ptr<AudioVoice>> load(const std::filesystem::path& file) override;

    // Stops every sound and closes the sound card; players still alive fall silent.
    void close();
    bool isOpen() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    SilentAudioDevice silent_;
};

} // namespace platform::desktop
