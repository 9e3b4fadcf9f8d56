#include "app/AppDelegate.h"
#include "game/GameVC.h"
#include "platform/desktop/SDLBackend.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/DataFolder.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UIStoryboard.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

// The Down arrow pressed while a word is on screen, to "CORRECT!" presented in the window: the
// key event through SDL, the arrow-key sensor, the motion manager and its queue, the tilt rule,
// the answer and a frame drawn by the real renderer and copied to the SDL window.
void BM_TiltToCorrectFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "zb-bench-XXXXXX").string();
    std::filesystem::path folder = ::mkdtemp(pattern.data());
    UserDefaults::setConfigHome(folder);
    DataFolder::setDataHome(folder / "data");
    UserDefaults::resetStandard();
    UserDefaults::standard().set(Value(true), "isAllSetup");
    // Every reading writes a console line; the benchmark's output is not the place for them.
    platform::setConsoleSink([](std::string_view) {});
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());

    auto application = UIApplication::shared();
    platform::desktop::SDLBackend backend;
    char program[] = "zorbello";
    char* argv[] = {program, nullptr};
    if (!backend.start(*application, 1, argv)) {
        state.SkipWithError("no SDL video driver");
        return;
    }
    application->launch("AppDelegate");
    RunLoop::main().advance(0.6);
    auto game = std::dynamic_pointer_cast<GameVC>(UIStoryboard("Main").instantiateViewController("GameVC"));
    game->categoryObj = appDelegate()->arrAllAffirmations.at(1);
    game->gameCounter = game->gameDuration = 180;
    game->gamePlayCount = 1;
    auto window = application->keyWindow();
    window->rootViewController()->present(std::make_shared<UINavigationController>(game), false);
    RunLoop::main().advance(0.5);
    game->tapFunction(nullptr);
    RunLoop::main().advance(6.5); // the countdown and the first second: the sensor runs
    backend.pumpEvents();

    auto title = game->lblMainTitle.lock();
    auto press = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = SDL_SCANCODE_DOWN;
        event.key.windowID = 0;
        SDL_PushEvent(&event);
    };
    int missed = 0;
    for (auto _ : state) {
        const auto frames = backend.window()->frameCount();
        press(SDL_KEYDOWN);
        // What the run loop does on the key's turn: the events, the queued work, the frame.
        backend.pumpEvents();
        RunLoop::main().drain();
        backend.pumpEvents();
        state.PauseTiming();
        if (title->text() != "CORRECT!" || backend.window()->frameCount() != frames + 1)
            ++missed;
        press(SDL_KEYUP);
        backend.pumpEvents();
        RunLoop::main().advance(2.05); // the next word, and the lock released
        backend.pumpEvents();
        state.ResumeTiming();
    }
    state.counters["missed"] = missed;
    backend.shutDown();
    application->reset();
    platform::setConsoleSink({});
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_TiltToCorrectFrame)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();
