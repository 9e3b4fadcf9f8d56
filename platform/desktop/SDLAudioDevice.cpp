#include "platform/desktop/SDLAudioDevice.h"

#include "platform/foundation/Console.h"
#include "platform/services/MP3Probe.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace platform::desktop {

// Shared with the voices, so that a voice outliving the device leaves the mixer alone.
struct SDLAudioDevice::State {
    bool tried = false;
    bool open = false;
};

namespace {

constexpr int mixingChannels = 8;

class MixerVoice : public AudioVoice {
public:
    MixerVoice(Mix_Chunk* chunk, double duration, std::shared_ptr<SDLAudioDevice::State> state)
        : chunk_(chunk)
        , duration_(duration)
        , state_(std::move(state)) {}
    ~MixerVoice() override {
        stop();
        if (state_->open)
            Mix_FreeChunk(chunk_);
    }
    bool prepare() override { return true; }
    bool play() override {
        if (!state_->open)
            return false;
        stop();
        channel_ = Mix_PlayChannel(-1, chunk_, 0);
        return channel_ >= 0;
    }
    void stop() override {
        if (isPlaying())
            Mix_HaltChannel(channel_);
        channel_ = -1;
    }
    bool isPlaying() const override {
        return state_->open && channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == chunk_;
    }
    double duration() const override { return duration_; }

private:
    Mix_Chunk* chunk_;
    double duration_;
    std::shared_ptr<SDLAudioDevice::State> state_;
    int channel_ = -1;
};

} // namespace

SDLAudioDevice::SDLAudioDevice()
    : state_(std::make_shared<State>()) {}

SDLAudioDevice::~SDLAudioDevice() {
    close();
}

bool SDLAudioDevice::isOpen() const {
    return state_->open;
}

std::optional<NSError> SDLAudioDevice::setPlaybackCategory() {
    // Playback is the only category; the card itself opens with the session.
    return std::nullopt;
}

std::optional<NSError> SDLAudioDevice::activate() {
    if (state_->tried)
        return std::nullopt;
    state_->tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::consoleLine(std::string("Audio: no sound output (") + SDL_GetError() +
                              "); sounds are silent");
        return std::nullopt;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        platform::consoleLine(std::string("Audio: no sound device (") + Mix_GetError() +
                              "); sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::nullopt;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        platform::consoleLine(std::string("Audio: no MP3 decoder (") + Mix_GetError() + ")");
    Mix_AllocateChannels(mixingChannels);
    state_->open = true;
    return std::nullopt;
}

Result<std::shared_ptr<AudioVoice>> SDLAudioDevice::load(const std::filesystem::path& file) {
    // The probe names what is wrong with a file in words; the mixer's own errors are terse.
    auto info = probeMP3(file);
    if (!info)
        return info.error();
    if (!state_->open)
        return silent_.load(file);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk)
        return NSError{"Cannot play \xE2\x80\x9C" + file.filename().string() +
                       "\xE2\x80\x9D: " + Mix_GetError()};
    return std::shared_ptr<AudioVoice>(std::make_shared<MixerVoice>(chunk, info->duration, state_));
}

void SDLAudioDevice::close() {
    if (!state_->open)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // NOTE: chunks of voices still alive are left to the process's end; freeing them needs the mixer.
    state_->open = false;
    state_->tried = false;
}

} // namespace platform::desktop
