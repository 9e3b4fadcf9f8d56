#include "platform/desktop/SDLImageDecoder.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSetup.h"
#include "platform/services/DataFolder.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A settings folder in which how to play has been confirmed: every start opens on the home grid.
fs::path secondLaunchSettings(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    fs::create_directories(folder / "org.zorbello.game");
    std::ofstream(folder / "org.zorbello.game" / "defaults.json")
        << R"({"format":"zorbello-defaults","version":1,"values":{"isAllSetup":{"bool":true},"isSoundEnable":{"bool":true}}})";
    return folder;
}

// The real game, launched headless on the manual clock and settled on its home grid.
std::shared_ptr<UIWindow> launchHome(const fs::path& settings) {
    RunLoop::main().reset();
    RunLoop::main().adoptCurrentThreadAsMain();
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    DeviceProfile::select(*DeviceProfile::named("iphone-13"));
    platform::render::setUp();
    platform::desktop::installImageDecoder();
    UserDefaults::setConfigHome(settings);
    DataFolder::setDataHome(settings / "data");
    UserDefaults::resetStandard();
    auto application = UIApplication::shared();
    application->reset();
    application->launch("AppDelegate");
    RunLoop::main().advance(1);
    return application->keyWindow();
}

// A full redraw of the home grid at scale 2, status bar, navigation bar, header and tiles with
// their pictures: the root view is marked, so every pixel is drawn again.
void BM_HomeGridRedrawScale2(benchmark::State& state) {
    const fs::path settings = secondLaunchSettings("zb-home-redraw");
    auto window = launchHome(settings);
    platform::render::OffscreenRenderer renderer(2);
    renderer.draw(window);
    auto root = window->rootViewController()->view();
    for (auto _ : state) {
        root->setNeedsDisplay();
        renderer.draw(window);
        benchmark::DoNotOptimize(renderer.surface());
    }
    if (renderer.lastRedrawnArea().size != renderer.size())
        state.SkipWithError("the frame was not redrawn whole");
    // Idle: a second of run-loop time in frame steps, drawing whatever changed.
    int frames = 0;
    for (int i = 0; i < 60; ++i) {
        RunLoop::main().advance(1.0 / 60);
        renderer.draw(window);
        frames += renderer.lastRedrawnArea().size.width > 0;
    }
    state.counters["idle_frames_per_second"] = frames;
    UIApplication::shared()->reset();
    RunLoop::main().reset();
    std::error_code ec;
    fs::remove_all(settings, ec);
}

// The game's own binary, built beside this benchmark's folder.
fs::path gameBinary() {
    if (const char* given = std::getenv("ZB_BINARY"))
        return given;
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "zorbello";
}

// A second start, as a person sees it: from exec to the first frame of the home grid on screen
// (the display when there is one, else SDL's offscreen driver). The process quits right after
// that frame; its peak resident memory is reported beside.
void BM_SecondLaunchToHomeFirstFrame(benchmark::State& state) {
    const fs::path settings = secondLaunchSettings("zb-home-launch");
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e)
        variables.emplace_back(*e);
    variables.emplace_back("ZB_EXIT_AFTER_FIRST_FRAME=1");
    variables.emplace_back("ZB_CONFIG_HOME=" + settings.string());
    variables.emplace_back("ZB_DATA_HOME=" + (settings / "data").string());
    variables.emplace_back("XDG_DATA_HOME=" + (settings / "data").string());
    if (!std::getenv("DISPLAY"))
        variables.emplace_back("SDL_VIDEODRIVER=offscreen");
    std::vector<char*> environment;
    for (auto& v : variables)
        environment.push_back(v.data());
    environment.push_back(nullptr);
    std::string program = gameBinary().string();
    char* argv[] = {program.data(), nullptr};
    long peakKilobytes = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string text;
        bool seen = false;
        char buffer[512];
        ssize_t n;
        while (failed == 0 && !seen && (n = read(out[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            seen = text.find("first frame presented") != std::string::npos;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        close(out[0]);
        int status = 0;
        rusage usage{};
        if (failed == 0)
            wait4(pid, &status, 0, &usage);
        if (!seen) {
            state.SkipWithError("the game gave no first frame");
            break;
        }
        if (text.find("\nANIMALS\n") != std::string::npos) {
            state.SkipWithError("the home grid misses its pictures");
            break;
        }
        peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
        state.SetIterationTime(seconds);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peakKilobytes) / 1024;
    std::error_code ec;
    fs::remove_all(settings, ec);
}

} // namespace

BENCHMARK(BM_HomeGridRedrawScale2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondLaunchToHomeFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
