#pragma once

#include <memory>
#include <string>

class AVAudioPlayer;

// The base names of the game's mp3 sounds.
class SoundNames {
public:
    SoundNames() = delete;
    static constexpr const char* beepTimer = "BeepTimer";
    static constexpr const char* startGameSound = "StartGameSound";
    static constexpr const char* gameOverSound = "GameOverZorbello";
    static constexpr const char* correctSound = "Correct";
    static constexpr const char* wrongOrNextSound = "WrongOrNext";
};

// Plays the game's sounds while the sound setting is on. Two slots: the latest beep and the
// latest other sound, so a beep never cuts off an answer or the game-over sound, while a
// second sound of a slot ends the first.
class SoundManager {
public:
    // Made on first use and kept for the whole run.
    static SoundManager& shared();

    void playSound(const std::string& name);

    std::shared_ptr<AVAudioPlayer> playerBeeping;
    std::shared_ptr<AVAudioPlayer> player;

private:
    SoundManager() = default;
};
