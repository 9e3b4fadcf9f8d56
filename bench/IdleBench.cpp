#include "platform/desktop/SDLBackend.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The window showing a still screen for one second of real time: the CPU time the process
// spends meanwhile, and the frames it draws (none: nothing changes).
void BM_IdleSecond(benchmark::State& state) {
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto application = std::make_shared<UIApplication>();
    UIApplication::setShared(application);
    platform::desktop::SDLBackend backend;
    char program[] = "zorbello";
    char* argv[] = {program, nullptr};
    if (!backend.start(*application, 1, argv)) {
        state.SkipWithError("no SDL video driver");
        return;
    }
    auto window = std::make_shared<UIWindow>();
    auto root = std::make_shared<UIViewController>();
    root->view()->setBackgroundColor(UIColor::white());
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    backend.pumpEvents();
    double cpu = 0, frames = 0;
    for (auto _ : state) {
        const auto framesBefore = backend.window()->frameCount();
        const double cpuBefore = processCpuSeconds();
        RunLoop::main().schedule(RunLoop::main().now() + 1.0, [] { RunLoop::main().stop(); });
        RunLoop::main().run();
        cpu += processCpuSeconds() - cpuBefore;
        frames += static_cast<double>(backend.window()->frameCount() - framesBefore);
    }
    state.counters["cpu_ms_per_idle_second"] = benchmark::Counter(cpu * 1000 / state.iterations());
    state.counters["frames_per_idle_second"] = benchmark::Counter(frames / state.iterations());
    backend.shutDown();
    UIApplication::setShared(nullptr);
    RunLoop::main().reset();
}

} // namespace

BENCHMARK(BM_IdleSecond)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
