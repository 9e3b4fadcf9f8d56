/*
 * Checks the audio player and session against the harness's audio device and clock. Players are
 * made from the project's real sound files, time is moved by hand, and the device's record of
 * sounds that were cut off shows how each one ended. Failures are reported as returned errors
 * whose text is compared.
 */
#include "platform/services/AVAudioPlayer.h"

#include "platform/services/AVAudioSession.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

using testsupport::Harness;

namespace {
URL sound(const char* name) {
    return URL::fileURL((std::filesystem::path(ZB_SOURCE_RESOURCES) / "sounds" / name).string());
}
} // namespace

TEST(AVAudioPlayer, APlayerPlaysItsFileOnceAndReleasingItEndsTheSound) {
    Harness h;
    auto player = AVAudioPlayer::contentsOf(sound("GameOverZorbello.mp3"), AVFileTypeMPEGLayer3);
    ASSERT_TRUE(player);
    EXPECT_FALSE(player.value()->isPlaying());
    EXPECT_TRUE(player.value()->prepareToPlay());
    EXPECT_TRUE(player.value()->play());
    EXPECT_TRUE(player.value()->isPlaying());
    h.advance(1);
    // Still playing after 1 second and finished after 2.5, so the sound's length lies between the
    // two.
    EXPECT_TRUE(player.value()->isPlaying());
    h.advance(1.5);
    EXPECT_FALSE(player.value()->isPlaying()); // once, no loop
    // Played again so that it is in mid-sound, 0.5 seconds in, when it is released.
    player.value()->play();
    h.advance(0.5);
    // Moving the player out leaves `released` as its owner, so the reset destroys it.
    auto released = std::move(player).value();
    released.reset();
    // Only the second play is listed; the first ran to its end and was not cut off.
    EXPECT_EQ(h.audio().cutOff, std::vector<std::string>{"GameOverZorbello"});
}

TEST(AVAudioPlayer, FilesThatCannotPlayGiveReadableErrors) {
    Harness h;
    auto missing = AVAudioPlayer::contentsOf(URL::fileURL("/nonexistent/Beep.mp3"), AVFileTypeMPEGLayer3);
    ASSERT_FALSE(missing);
    const std::string said = missing.error().localizedDescription;
    // rfind from position 0 matches only at the start, so this checks a prefix and leaves the
    // system's reason after it open.
    EXPECT_EQ(said.rfind("Cannot play \u201cBeep.mp3\u201d: the file cannot be read", 0), 0u) << said;
    auto web = AVAudioPlayer::contentsOf(*URL::string("https://example.org/a.mp3"), AVFileTypeMPEGLayer3);
    ASSERT_FALSE(web);
    EXPECT_EQ(web.error().localizedDescription,
              "Cannot play https://example.org/a.mp3: only files can be played.");
}

TEST(AVAudioSession, TheCategoryAndActivationReportTheDevicesErrors) {
    Harness h;
    auto& session = AVAudioSession::sharedInstance();
    // The result is an optional error, so false means success.
    EXPECT_FALSE(session.setCategory(AVAudioSession::Category::playback));
    EXPECT_EQ(session.category(), AVAudioSession::Category::playback);
    EXPECT_FALSE(session.setActive(true));
    EXPECT_TRUE(session.isActive());
    // The device now refuses activation, and its own message has to come through unchanged.
    h.audio().activationError = NSError{"busy"};
    auto error = session.setActive(true);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription, "busy");
}
