/*
 * Tests the services that stand in for phone hardware: arrow keys as an accelerometer, and sound
 * with or without a working audio driver. Key events go to the sensor directly or through the
 * backend's queue, and readings reach the motion manager's handler when the run loop is drained or
 * advanced. Sound tests choose the driver through the environment before activating a device, and
 * the captured console shows what it reported. The fixture resets the run loop around each test.
 */
#include "platform/desktop/SDLAudioDevice.h"
#include "platform/desktop/SDLBackend.h"
#include "platform/desktop/SDLKeyboardAccelerometer.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/CMMotionManager.h"
#include "platform/services/UIImpactFeedbackGenerator.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using platform::desktop::SDLAudioDevice;
using platform::desktop::SDLKeyboardAccelerometer;

namespace {

std::filesystem::path sound(const char* name) {
    return std::filesystem::path(ZB_SOURCE_RESOURCES) / "sounds" / name;
}

// Sets the scancode and not the keycode, because the sensor goes by the physical key.
SDL_Event key(Uint32 type, SDL_Scancode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

class SDLDeviceServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        // Makes the test's own thread the main one, so the loop can be drained and advanced from
        // here.
        RunLoop::main().adoptCurrentThreadAsMain();
        RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    }
    void TearDown() override {
        // Tests choose different audio drivers, and the variable would otherwise carry over to the
        // next one.
        unsetenv("SDL_AUDIODRIVER");
        RunLoop::main().reset();
    }
    testsupport::ConsoleCapture console;
};

} // namespace

TEST_F(SDLDeviceServicesTest, TheArrowKeysTiltTheScreenAndEachChangeIsAReadingAtOnce) {
    auto keys = std::make_shared<SDLKeyboardAccelerometer>();
    // The list installed here holds the keyboard alone, so a real sensor of the machine cannot
    // supply the readings.
    AccelerometerSources::install({keys});
    std::vector<double> z;
    auto manager = std::make_shared<CMMotionManager>();
    manager->startAccelerometerUpdates(
        OperationQueue::current(), [&](const std::shared_ptr<CMAccelerometerData>& data,
                                       const std::optional<NSError>&) { z.push_back(data->acceleration.z); });
    keys->handle(key(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
    keys->handle(key(SDL_KEYDOWN, SDL_SCANCODE_DOWN)); // a key repeat is no change
    // The readings wait in the run loop until it is drained. Two presses in a row and a single
    // value show that the repeat was dropped.
    RunLoop::main().drain();
    EXPECT_EQ(z, std::vector<double>{1});
    keys->handle(key(SDL_KEYDOWN, SDL_SCANCODE_UP)); // both held: upright
    keys->handle(key(SDL_KEYUP, SDL_SCANCODE_DOWN));
    keys->handle(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    // Down with Up gives 0, and Up alone gives -1. Left adds no fourth value, so it produces no
    // reading.
    RunLoop::main().drain();
    EXPECT_EQ(z, (std::vector<double>{1, 0, -1}));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Up is still held here. Once the focus is gone its release may not arrive, so losing the
    // focus counts as letting go and the reading returns to 0.
    keys->handle(focus);
    RunLoop::main().drain();
    EXPECT_EQ(z, (std::vector<double>{1, 0, -1, 0}));
    // Between changes the held keys are sampled at the interval.
    z.clear();
    keys->handle(key(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
    RunLoop::main().advance(0.1);
    // One reading comes at once with the press and ten more in 0.1 seconds, which makes the
    // interval 0.01 seconds.
    EXPECT_EQ(z.size(), 11u);
    EXPECT_EQ(z.back(), 1);
    // The manager goes first, while its source is still installed, and with it the handler that
    // writes to the local vector.
    manager.reset();
    AccelerometerSources::install({});
}

TEST_F(SDLDeviceServicesTest, SoundsPlayThroughTheMixerAndBrokenFilesSayWhy) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDLAudioDevice device;
    EXPECT_FALSE(device.setPlaybackCategory());
    EXPECT_FALSE(device.activate());
    // If the mixer did not open, the last console line is added to the failure to say why.
    ASSERT_TRUE(device.isOpen()) << (console.lines.empty() ? "" : console.lines.back());
    auto voice = device.load(sound("GameOverZorbello.mp3"));
    ASSERT_TRUE(voice) << voice.error().localizedDescription;
    EXPECT_NEAR(voice.value()->duration(), 1.96, 0.08);
    EXPECT_TRUE(voice.value()->play());
    EXPECT_TRUE(voice.value()->isPlaying());
    voice.value()->stop();
    EXPECT_FALSE(voice.value()->isPlaying());

    testsupport::TemporaryFolder folder;
    // The stream is a temporary, so the text is written and the file closed by the end of this
    // statement, before the load reads it.
    std::ofstream(folder / "Broken.mp3") << "not audio";
    auto broken = device.load(folder / "Broken.mp3");
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().localizedDescription,
              "Cannot play \u201cBroken.mp3\u201d: the file holds no MP3 audio.");
    // A voice that outlives the device falls silent without touching the closed mixer.
    auto survivor = device.load(sound("Correct.mp3"));
    // The voice is loaded and started while the mixer is open, so closing has something to
    // silence.
    ASSERT_TRUE(survivor);
    survivor.value()->play();
    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(survivor.value()->isPlaying());
    EXPECT_FALSE(survivor.value()->play());
}

TEST_F(SDLDeviceServicesTest, WithoutASoundCardSoundsAreSilentAndNothingFails) {
    // SDL knows no driver of this name, so opening the mixer fails as it would without a sound
    // card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SDLAudioDevice device;
    EXPECT_FALSE(device.setPlaybackCategory());
    // A missing sound card is not returned as an error; it shows in isOpen and in one console
    // line.
    EXPECT_FALSE(device.activate());
    EXPECT_FALSE(device.isOpen());
    ASSERT_EQ(console.lines.size(), 1u);
    // Searching backwards from position 0 can match just the start of the line, so this is a test
    // for a prefix.
    EXPECT_EQ(console.lines[0].rfind("Audio: no sound", 0), 0u) << console.lines[0];
    // Activating again does not try again or write again.
    EXPECT_FALSE(device.activate());
    EXPECT_EQ(console.lines.size(), 1u);
    auto voice = device.load(sound("BeepTimer.mp3"));
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice.value()->play());
    EXPECT_TRUE(voice.value()->isPlaying());
    // The silent voice still keeps time on the run loop's clock, so it ends by itself within these
    // 0.2 seconds. Code that waits for a sound to finish is not left waiting.
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(voice.value()->isPlaying());
}

TEST_F(SDLDeviceServicesTest, TheDesktopInstallsTheArrowKeysAsTheSensorOfLastResort) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto application = std::make_shared<UIApplication>();
    UIApplication::setShared(application);
    platform::desktop::SDLBackend backend;
    char program[] = "zorbello";
    char* argv[] = {program, nullptr};
    ASSERT_TRUE(backend.start(*application, 1, argv)) << SDL_GetError();
    auto source = AccelerometerSources::preferred();
    ASSERT_TRUE(source);
    // A tap without a controller is felt nowhere and costs nothing.
    UIImpactFeedbackGenerator(UIImpactFeedbackStyle::soft).impactOccurred();
    // The keyboard is chosen when nothing better is found, so with a real sensor the rest of the
    // test would not apply.
    if (source->name() != "keyboard (Up and Down arrows)")
        GTEST_SKIP() << "this machine has a motion sensor: " << source->name();
    std::vector<double> z;
    auto manager = std::make_shared<CMMotionManager>();
    manager->startAccelerometerUpdates(
        OperationQueue::current(), [&](const std::shared_ptr<CMAccelerometerData>& data,
                                       const std::optional<NSError>&) { z.push_back(data->acceleration.z); });
    SDL_Event down = key(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
    // Here the key takes the whole way through SDL's queue and the backend, not straight to the
    // sensor.
    SDL_PushEvent(&down);
    ASSERT_TRUE(backend.pumpEvents());
    RunLoop::main().drain();
    ASSERT_FALSE(z.empty());
    // The last reading is what the held key gives; how many came before it does not matter.
    EXPECT_EQ(z.back(), 1);
    // Updates end before the backend that feeds them shuts down.
    manager.reset();
    backend.shutDown();
    UIApplication::setShared(nullptr);
}
