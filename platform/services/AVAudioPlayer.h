#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"

#include <memory>
#include <optional>
#include <string>

class AudioVoice;

// The file-type hint for MPEG layer III audio.
inline constexpr const char* AVFileTypeMPEGLayer3 = "public.mp3";

// Plays one sound file once. Releasing the player ends its sound.
class AVAudioPlayer : public NSObject {
    ZB_OBJECT(AVAudioPlayer)
public:
    // The player of a file URL; an error with a readable description when the file cannot be
    // read or holds no audio of the kind.
    static Result<std::shared_ptr<AVAudioPlayer>> contentsOf(const URL& url, const std::string& fileTypeHint);

    AVAudioPlayer() = default;
    ~AVAudioPlayer() override;

    bool prepareToPlay();
    bool play();
    void stop();
    bool isPlaying() const;
    double duration() const;
    const std::optional<URL>& url() const { return url_; }

private:
    std::optional<URL> url_;
    std::shared_ptr<AudioVoice> voice_;
};
