/*
 * Plays a bundled mp3 by name, passing through the setting, the file, the audio session and the
 * player in turn. The first step that fails ends the call without a new sound, and callers are not
 * told.
 */
#include "game/SoundManager.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AVAudioPlayer.h"
#include "platform/services/AVAudioSession.h"
#include "ui/Globals.h"

SoundManager& SoundManager::shared() {
    // NOTE: never destroyed, so that no player outlives the sound output at exit.
    static SoundManager* manager = new SoundManager();
    return *manager;
}

void SoundManager::playSound(const std::string& name) {
    const bool isBeep = name == SoundNames::beepTimer;
    auto setting = userDefaults().object("isSoundEnable");
    // A setting that is missing or not a boolean counts as off.
    if (!setting || !setting->asBool() || !*setting->asBool())
        return;
    auto url = mainBundle().url(name, "mp3");
    if (!url)
        return;
    auto& session = AVAudioSession::sharedInstance();
    if (auto error = session.setCategory(AVAudioSession::Category::playback)) {
        platform::consoleLine(error->localizedDescription);
        return;
    }
    if (auto error = session.setActive(true)) {
        platform::consoleLine(error->localizedDescription);
        return;
    }
    auto created = AVAudioPlayer::contentsOf(*url, AVFileTypeMPEGLayer3);
    if (!created) {
        platform::consoleLine(created.error().localizedDescription);
        return;
    }
    auto& slot = isBeep ? playerBeeping : player;
    // Stored only once the new player exists, so a failure leaves the current sound playing. The
    // slot must hold it, since a released player stops.
    slot = created.value();
    slot->prepareToPlay();
    slot->play();
}
