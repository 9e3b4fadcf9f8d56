/*
 * Loads a file's sound through the shared AudioDevice and forwards playback calls to the voice it
 * got back. A player made without contentsOf has no voice: it refuses to prepare or play and
 * reports a duration of 0.
 */
#include "platform/services/AVAudioPlayer.h"

#include "platform/services/AudioDevice.h"

ZB_REGISTER_CLASS(AVAudioPlayer, NSObject) {}

Result<std::shared_ptr<AVAudioPlayer>> AVAudioPlayer::contentsOf(const URL& url,
                                                                 const std::string& fileTypeHint) {
    if (!url.isFileURL())
        return NSError{"Cannot play " + url.absoluteString() + ": only files can be played."};
    auto voice = AudioDevice::shared()->load(url.decodedPath());
    if (!voice)
        return voice.error();
    auto player = std::make_shared<AVAudioPlayer>();
    player->url_ = url;
    player->voice_ = std::move(voice).value();
    return player;
}

// The voice is shared, so another holder could keep it sounding; the explicit stop prevents that.
AVAudioPlayer::~AVAudioPlayer() {
    if (voice_)
        voice_->stop();
}

bool AVAudioPlayer::prepareToPlay() {
    return voice_ && voice_->prepare();
}

bool AVAudioPlayer::play() {
    return voice_ && voice_->play();
}

void AVAudioPlayer::stop() {
    if (voice_)
        voice_->stop();
}

bool AVAudioPlayer::isPlaying() const {
    return voice_ && voice_->isPlaying();
}

double AVAudioPlayer::duration() const {
    return voice_ ? voice_->duration() : 0;
}
