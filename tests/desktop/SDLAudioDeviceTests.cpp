/*
 * Drives the audio device through its life: closed, opened by activation, playing a loaded voice,
 * closed and opened again. Voices are loaded from an open device and stay in the test's hands
 * after it closes.
 */
#include "platform/desktop/SDLAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path beep = std::filesystem::path(ZB_SOURCE_RESOURCES) / "sounds" / "BeepTimer.mp3";

// SDL's dummy driver stands in for a sound card, so the mixer (loaded on the first activation)
// really opens, decodes and plays.
class SDLAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(0), 0);
    }
    void TearDown() override {
        // The device gives up its mixer while SDL is still running, so this comes before SDL_Quit.
        device.close();
        SDL_Quit();
        unsetenv("SDL_AUDIODRIVER");
    }
    platform::desktop::SDLAudioDevice device;
};

TEST_F(SDLAudioDeviceTest, OpensTheMixerOnActivationAndPlaysASound) {
    EXPECT_FALSE(device.isOpen());
    // An empty result means no error was reported; whether the mixer opened is asked separately.
    EXPECT_FALSE(device.activate().has_value());
    ASSERT_TRUE(device.isOpen());
    auto voice = device.load(beep);
    ASSERT_TRUE(voice.ok()) << voice.error().localizedDescription;
    EXPECT_GT(voice.value()->duration(), 0.0);
    EXPECT_TRUE(voice.value()->play());
    EXPECT_TRUE(voice.value()->isPlaying());
    voice.value()->stop();
    EXPECT_FALSE(voice.value()->isPlaying());
}

TEST_F(SDLAudioDeviceTest, ClosingSilencesVoicesAndALaterActivationReopens) {
    ASSERT_FALSE(device.activate().has_value());
    auto voice = device.load(beep);
    ASSERT_TRUE(voice.ok());
    ASSERT_TRUE(voice.value()->play());
    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(voice.value()->isPlaying());
    // The voice outlives the closed mixer, and playing it must report failure.
    EXPECT_FALSE(voice.value()->play());
    ASSERT_FALSE(device.activate().has_value());
    EXPECT_TRUE(device.isOpen());
}

} // namespace
