/*
 * These tests play named sounds through the shared SoundManager and read the outcome from the
 * harness, which records the sounds played, the session activations and the players cut off while
 * sounding. The manager holds two players: playerBeeping for the exact name "BeepTimer" and player
 * for other sounds, so a new sound replaces only the one in its own slot. A sound starts only if
 * the setting is the boolean true, the resource exists, the session accepts its category and
 * activation, and the data is MP3 audio. Otherwise both slots stay as they were.
 */
#include "game/SoundManager.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AVAudioPlayer.h"
#include "tests/support/Harness.h"
#include "tests/support/TemporaryResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using testsupport::Harness;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // The setting must hold a boolean: an integer 1 or the text "true" counts as off, as a test
    // below shows.
    void SetUp() override { UserDefaults::standard().set(Value(true), "isSoundEnable"); }
    void play(const std::string& name) { SoundManager::shared().playSound(name); }
    Harness h;
    SoundManager& sounds = SoundManager::shared();
};

// Binary mode keeps the MP3 bytes unaltered. A file that cannot be opened gives an empty string
// rather than an error.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST_F(SoundManagerTest, TheFiveSoundsAreShortMP3FilesOfTheBundle) {
    // The number beside each name is an exclusive upper limit for its duration, in seconds.
    const std::pair<const char*, double> names[] = {
        {SoundNames::beepTimer, 1.0},     {SoundNames::startGameSound, 1.0},
        {SoundNames::correctSound, 1.0},  {SoundNames::wrongOrNextSound, 1.0},
        {SoundNames::gameOverSound, 2.5},
    };
    for (const auto& [name, longest] : names) {
        play(name);
        // The name is wrapped in a std::string so that the text is compared, not the pointer.
        const auto& player = std::string(name) == "BeepTimer" ? sounds.playerBeeping : sounds.player;
        ASSERT_TRUE(player) << name;
        EXPECT_TRUE(player->isPlaying()) << name;
        EXPECT_GT(player->duration(), 0.1) << name;
        EXPECT_LT(player->duration(), longest) << name;
    }
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"BeepTimer", "StartGameSound", "Correct",
                                                          "WrongOrNext", "GameOverZorbello"}));
    // The last sound of the loop is still in this slot, so this narrows the game-over sound to
    // between 1.7 and 2.3 seconds.
    EXPECT_NEAR(sounds.player->duration(), 2.0, 0.3);
}

TEST_F(SoundManagerTest, NothingPlaysAndTheSessionIsLeftAloneUnlessTheSettingIsTrue) {
    for (auto setting : {std::optional<Value>(), std::optional<Value>(Value(false)),
                         std::optional<Value>(Value(std::int64_t{1})), std::optional<Value>(Value("true"))}) {
        // SetUp stored true, so the missing-setting case has to remove the key first.
        if (setting)
            UserDefaults::standard().set(*setting, "isSoundEnable");
        else
            UserDefaults::standard().removeObject("isSoundEnable");
        play(SoundNames::correctSound);
    }
    EXPECT_TRUE(h.soundsPlayed().empty());
    // No activation at all means the setting is consulted before the audio session is touched.
    EXPECT_EQ(h.audio().activations, 0);
    EXPECT_FALSE(sounds.player);
}

TEST_F(SoundManagerTest, BeepsAndOtherSoundsKeepTheirOwnSlots) {
    play(SoundNames::gameOverSound);
    // This copy is a second owner of the player, which therefore outlives its slot until the reset
    // below.
    auto jingle = sounds.player;
    // Three beeps 0.2 s apart: each ends the one before; the jingle plays on.
    play(SoundNames::beepTimer);
    // The second beep comes 0.1 s after the first and cuts it off. The third comes 0.2 s after the
    // second, which has ended by then, so just one beep is listed as cut off.
    h.advance(0.1);
    play(SoundNames::beepTimer);
    h.advance(0.2);
    play(SoundNames::beepTimer);
    EXPECT_EQ(sounds.player, jingle);
    EXPECT_TRUE(jingle->isPlaying());
    EXPECT_EQ(h.audio().cutOff, std::vector<std::string>{"BeepTimer"}); // the first was still sounding
    // An answer ends the jingle (once nothing else holds its player).
    jingle.reset();
    play(SoundNames::correctSound);
    EXPECT_EQ(h.audio().cutOff, (std::vector<std::string>{"BeepTimer", "GameOverZorbello"}));
    auto beep = sounds.playerBeeping;
    play("beeptimer"); // no such resource: nothing happens
    EXPECT_EQ(sounds.playerBeeping, beep);
    // One activation each for the game-over sound, the three beeps and the correct answer makes
    // five. The unknown name adds none, so the lookup comes before the activation.
    EXPECT_EQ(h.audio().activations, 5);
}

TEST_F(SoundManagerTest, ACaseVariantOfTheBeepNameGoesToTheOtherSlot) {
    testsupport::TemporaryResources bundle;
    // With this resource in place the lower-case name can be found, unlike in the test above. The
    // comparison that picks the beep slot is case-sensitive, so the sound lands in the other one.
    bundle.write("sounds/beeptimer.mp3",
                 contentsOf(std::filesystem::path(ZB_SOURCE_RESOURCES) / "sounds" / "BeepTimer.mp3"));
    play("beeptimer");
    EXPECT_FALSE(sounds.playerBeeping);
    ASSERT_TRUE(sounds.player);
    EXPECT_EQ(h.soundsPlayed(), std::vector<std::string>{"beeptimer"});
}

TEST_F(SoundManagerTest, FailuresWriteOneLineAndKeepThePreviousPlayer) {
    play(SoundNames::correctSound);
    auto previous = sounds.player;
    testsupport::TemporaryResources bundle;
    bundle.write("Broken.mp3", "this is no audio");
    // Counted after the first sound has played, so that only lines written by the failures below
    // make a difference.
    const auto linesBefore = h.consoleLines().size();
    play("Broken");
    EXPECT_EQ(sounds.player, previous);
    EXPECT_TRUE(previous->isPlaying());
    ASSERT_EQ(h.consoleLines().size(), linesBefore + 1);
    EXPECT_EQ(h.consoleLines().back(), "Cannot play \u201cBroken.mp3\u201d: the file holds no MP3 audio.");
    // A missing sound writes nothing.
    play("Missing");
    EXPECT_EQ(h.consoleLines().size(), linesBefore + 1);
    // The session refusing: its description, and no player.
    h.audio().activationError = NSError{"The sound output is busy."};
    // The bytes are a valid MP3 file, so the failure can come only from the session.
    bundle.write("Fine.mp3",
                 contentsOf(std::filesystem::path(ZB_SOURCE_RESOURCES) / "sounds" / "Correct.mp3"));
    play("Fine");
    EXPECT_EQ(h.consoleLines().back(), "The sound output is busy.");
    EXPECT_EQ(sounds.player, previous);
    // Cleared so that the category error alone decides the next attempt.
    h.audio().activationError.reset();
    h.audio().categoryError = NSError{"No playback here."};
    play("Fine");
    EXPECT_EQ(h.consoleLines().back(), "No playback here.");
    EXPECT_EQ(sounds.player, previous);
}
