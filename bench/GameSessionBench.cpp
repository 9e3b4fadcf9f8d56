#include "app/AppDelegate.h"
#include "game/GameOverVC.h"
#include "game/GameVC.h"
#include "platform/desktop/SDLBackend.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/DataFolder.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UIStoryboard.h"
#include "ui/ScreenHelpers.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The process's peak resident memory so far, in megabytes.
double peakResidentMB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The real application in the SDL window, with defaults of its own and quiet diagnostics.
class Session {
public:
    explicit Session(std::shared_ptr<platform::Clock> clock) {
        if (!std::getenv("DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "zb-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        UserDefaults::setConfigHome(folder_);
        DataFolder::setDataHome(folder_ / "data");
        UserDefaults::resetStandard();
        UserDefaults::standard().set(Value(true), "isAllSetup");
        platform::setConsoleSink([](std::string_view) {});
        RunLoop::main().reset();
        RunLoop::main().setClock(std::move(clock));
        char program[] = "zorbello";
        char* argv[] = {program, nullptr};
        started_ = backend.start(*UIApplication::shared(), 1, argv);
        if (started_)
            UIApplication::shared()->launch("AppDelegate");
    }
    ~Session() {
        backend.shutDown();
        UIApplication::shared()->reset();
        platform::setConsoleSink({});
        std::filesystem::remove_all(folder_);
    }
    bool started() const { return started_; }

    // A game of `seconds` on the first category, presented over the home screen.
    std::shared_ptr<GameVC> present(std::int64_t seconds) {
        auto game =
            std::dynamic_pointer_cast<GameVC>(UIStoryboard("Main").instantiateViewController("GameVC"));
        game->categoryObj = appDelegate()->arrAllAffirmations.at(1);
        game->gameCounter = game->gameDuration = seconds;
        game->gamePlayCount = 1;
        topViewController(UIApplication::shared()->keyWindow()->rootViewController())
            ->present(std::make_shared<UINavigationController>(game), false);
        return game;
    }

    platform::desktop::SDLBackend backend;

private:
    std::filesystem::path folder_;
    bool started_ = false;
};

void key(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = SDL_SCANCODE_DOWN;
    SDL_PushEvent(&event);
}

// A whole 180-second game on the manual clock, a word guessed every three seconds, each
// step drawn in the window, then the results: the peak memory of the process.
void BM_PeakMemoryOfA180SecondGame(benchmark::State& state) {
    for (auto _ : state) {
        Session session(std::make_shared<platform::ManualClock>());
        if (!session.started()) {
            state.SkipWithError("no SDL video driver");
            return;
        }
        RunLoop::main().advance(0.6);
        auto game = session.present(180);
        RunLoop::main().advance(0.5);
        game->tapFunction(nullptr);
        for (int step = 0; step < 2 * (5 + 180 + 5); ++step) {
            if (step % 6 == 3)
                key(SDL_KEYDOWN);
            if (step % 6 == 4)
                key(SDL_KEYUP);
            session.backend.pumpEvents();
            RunLoop::main().advance(0.5);
            session.backend.pumpEvents();
        }
        if (!std::dynamic_pointer_cast<GameOverVC>(
                topViewController(UIApplication::shared()->keyWindow()->rootViewController())))
            state.SkipWithError("the game did not reach its results");
        state.counters["answers"] = static_cast<double>(game->arrAllQuestions.size());
    }
    state.counters["peak_rss_mb"] = peakResidentMB();
}

// One second of real time in a running game with nobody touching it: the CPU the process uses
// (the sensor is sampled a hundred times a second, the clock redrawn once), and its frames.
void BM_RunningGameIdleSecond(benchmark::State& state) {
    Session session(std::make_shared<platform::SteadyClock>());
    if (!session.started()) {
        state.SkipWithError("no SDL video driver");
        return;
    }
    auto stopAfter = [](double seconds) {
        RunLoop::main().schedule(RunLoop::main().now() + seconds, [] { RunLoop::main().stop(); });
        RunLoop::main().run();
    };
    stopAfter(0.7);
    auto game = session.present(180);
    stopAfter(0.6);
    game->tapFunction(nullptr);
    stopAfter(6.2); // the countdown and the first tick: the sensor is running
    double cpu = 0, frames = 0;
    for (auto _ : state) {
        const auto framesBefore = session.backend.window()->frameCount();
        const double cpuBefore = processCpuSeconds();
        stopAfter(1.0);
        cpu += processCpuSeconds() - cpuBefore;
        frames += static_cast<double>(session.backend.window()->frameCount() - framesBefore);
    }
    state.counters["cpu_ms_per_second"] = cpu * 1000 / static_cast<double>(state.iterations());
    state.counters["frames_per_second"] = frames / static_cast<double>(state.iterations());
    state.counters["sensor_running"] = game->motionManager ? 1 : 0;
}

} // namespace

BENCHMARK(BM_PeakMemoryOfA180SecondGame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunningGameIdleSecond)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
