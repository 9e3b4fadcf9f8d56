/*
 * Plays MP3 files through SDL2_mixer, and hands out silent voices while the mixer is not open.
 * activate() opens the mixer, load() checks a file and wraps its decoded chunk in a voice, and
 * close() takes everything down again. The device and its voices share one State, whose open flag
 * a voice checks before it calls the mixer.
 */
#include "platform/desktop/SDLAudioDevice.h"

#include "platform/desktop/MixerLibrary.h"

#include "platform/foundation/Console.h"
#include "platform/services/MP3Probe.h"

#include <SDL.h>

#include <string>

namespace platform::desktop {

// Shared with the voices, so that a voice outliving the device leaves the mixer alone.
struct SDLAudioDevice::State {
    bool tried = false;
    bool open = false;
    const MixerLibrary* mixer = nullptr; // set while open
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
            state_->mixer->freeChunk(chunk_);
    }
    bool prepare() override { return true; }
    bool play() override {
        if (!state_->open)
            return false;
        stop();
        // Any free channel, no repeats, no time limit. With all 8 channels busy the mixer returns
        // -1 and play() reports false.
        channel_ = state_->mixer->playChannelTimed(-1, chunk_, 0, -1);
        return channel_ >= 0;
    }
    void stop() override {
        if (isPlaying())
            state_->mixer->haltChannel(channel_);
        channel_ = -1;
    }
    // The mixer gives a finished voice's channel to others, so the chunk is compared too. If this
    // voice ended on channel 3 and another now sounds there, the result is false and stop() leaves
    // that other sound alone.
    bool isPlaying() const override {
        return state_->open && channel_ >= 0 && state_->mixer->playing(channel_) &&
               state_->mixer->getChunk(channel_) == chunk_;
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
    // Set before the attempt, so a failure is not tried again at the next activation; load() then
    // hands out silent voices.
    state_->tried = true;
    const MixerLibrary* mixer = MixerLibrary::get();
    if (!mixer)
        return std::nullopt;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::consoleLine(std::string("Audio: no sound output (") + SDL_GetError() +
                              "); sounds are silent");
        return std::nullopt;
    }
    if (mixer->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        platform::consoleLine(std::string("Audio: no sound device (") + SDL_GetError() +
                              "); sounds are silent");
        // close() does nothing for a device that never opened, so the subsystem is given back
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::nullopt;
    }
    if ((mixer->init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        platform::consoleLine(std::string("Audio: no MP3 decoder (") + SDL_GetError() + ")");
    mixer->allocateChannels(mixingChannels);
    state_->mixer = mixer;
    state_->open = true;
    return std::nullopt;
}

Result<std::shared_ptr<AudioVoice>> SDLAudioDevice::load(const std::filesystem::path& file) {
    // The probe names what is wrong with a file in words; the mixer's own errors are terse.
    auto info = probeMP3(file);
    if (!info)
        return info.error();
    // The probe has run by now, so a broken file is an error even on a machine without sound.
    if (!state_->open)
        return silent_.load(file);
    Mix_Chunk* chunk = state_->mixer->loadWAVRW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk)
        return NSError{"Cannot play \xE2\x80\x9C" + file.filename().string() +
                       "\xE2\x80\x9D: " + SDL_GetError()};
    return std::shared_ptr<AudioVoice>(std::make_shared<MixerVoice>(chunk, info->duration, state_));
}

void SDLAudioDevice::close() {
    if (!state_->open)
        return;
    // Channel -1 means all of them; sounds stop before the device under them goes.
    state_->mixer->haltChannel(-1);
    state_->mixer->closeAudio();
    state_->mixer->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // NOTE: chunks of voices still alive are left to the process's end; freeing them needs the mixer.
    state_->open = false;
    // Lets a later activate() open the card again.
    state_->tried = false;
}

} // namespace platform::desktop
