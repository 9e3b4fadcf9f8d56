#include "platform/desktop/SDLBackend.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <string>

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The resident memory of the process, in megabytes.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// How many shared libraries the process has mapped: the ones loaded on first use (HTTP, the sound
// mixer) stay out of an idle game.
double sharedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        auto slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            files.insert(line.substr(slash));
    }
    return static_cast<double>(files.size());
}

// The window of a device profile at a zoom (none: the display's) showing a still screen with
// a label for one second of real time: the CPU time the process spends meanwhile, the frames it
// draws (none: nothing changes) and the process's resident memory afterwards. Run one case per
// process (--benchmark_filter) for a memory figure of that case alone.
void BM_IdleSecond(benchmark::State& state, const char* device, const char* zoom) {
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DeviceProfile::select(*DeviceProfile::named(device));
    auto application = std::make_shared<UIApplication>();
    UIApplication::setShared(application);
    platform::desktop::SDLBackend backend;
    std::string program = "zorbello", scale = std::string("--scale=") + (zoom ? zoom : "");
    char* argv[] = {program.data(), scale.data(), nullptr};
    if (!backend.start(*application, zoom ? 2 : 1, argv)) {
        state.SkipWithError("no SDL video driver");
        return;
    }
    auto window = std::make_shared<UIWindow>();
    auto root = std::make_shared<UIViewController>();
    root->view()->setBackgroundColor(UIColor::white());
    auto label = std::make_shared<UILabel>(CGRect{20, 100, 300, 40});
    label->setText("Categories");
    root->view()->addSubview(label);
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
    state.counters["rss_mb"] = benchmark::Counter(residentMegabytes());
    state.counters["shared_libraries"] = benchmark::Counter(sharedLibraries());
    window.reset();
    backend.shutDown();
    UIApplication::setShared(nullptr);
    RunLoop::main().reset();
    DeviceProfile::select(DeviceProfile::defaultProfile());
}

} // namespace

BENCHMARK_CAPTURE(BM_IdleSecond, iPadProScale2, "ipad-pro-12.9", "2")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleSecond, phone, "iphone-13", nullptr)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
