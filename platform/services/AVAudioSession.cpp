/*
 * Keeps the application's audio category and active flag, asking the shared AudioDevice first when
 * playback or activation is wanted.
 */
#include "platform/services/AVAudioSession.h"

#include "platform/services/AudioDevice.h"

AVAudioSession& AVAudioSession::sharedInstance() {
    static AVAudioSession session;
    return session;
}

std::optional<NSError> AVAudioSession::setCategory(Category category) {
    if (category == Category::playback)
        if (auto error = AudioDevice::shared()->setPlaybackCategory())
            return error;
    // Reached only once the device has agreed, so a failure leaves the previous category.
    category_ = category;
    return std::nullopt;
}

std::optional<NSError> AVAudioSession::setActive(bool active, SetActiveOptions) {
    if (active)
        if (auto error = AudioDevice::shared()->activate())
            return error;
    active_ = active;
    return std::nullopt;
}
