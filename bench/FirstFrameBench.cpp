#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The game's own binary: ZB_BINARY, else the one built beside this benchmark's folder.
fs::path gameBinary() {
    if (const char* given = std::getenv("ZB_BINARY"))
        return given;
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "zorbello";
}

// Starts the game and waits for the line its desktop backend prints once the first frame is on
// screen (ZB_EXIT_AFTER_FIRST_FRAME); true when it came, with `seconds` from the spawn to it. The
// process then quits by itself.
bool startToFirstFrame(const fs::path& binary, std::vector<char*>& environment, double& seconds,
                       std::string& error) {
    int out[2];
    if (pipe(out) != 0) {
        error = "no pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = binary.string();
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    bool seen = false;
    if (failed == 0) {
        std::string text;
        char buffer[256];
        ssize_t n;
        while (!seen && (n = read(out[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            seen = text.find("first frame presented") != std::string::npos;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int status = 0;
        waitpid(pid, &status, 0);
        if (!seen)
            error = "the game quit before its first frame (exit status " + std::to_string(status) + ")";
    } else {
        error = "cannot start " + program;
    }
    close(out[0]);
    return seen;
}

// From exec to the first frame on screen, as a person starting the game sees it: the real
// binary opens its window (the X display when there is one, else SDL's offscreen driver),
// loads the resources and fonts, builds its first screen and presents it. Waiting for the
// process to end is not counted.
void BM_StartToFirstFrame(benchmark::State& state) {
    const fs::path binary = gameBinary();
    std::vector<std::string> settings;
    for (char** e = environ; *e; ++e)
        settings.emplace_back(*e);
    settings.emplace_back("ZB_EXIT_AFTER_FIRST_FRAME=1");
    if (!std::getenv("DISPLAY"))
        settings.emplace_back("SDL_VIDEODRIVER=offscreen");
    // A throw-away settings folder, so runs neither read nor change the player's own.
    const fs::path config = fs::temp_directory_path() / ("zb-first-frame-" + std::to_string(getpid()));
    settings.emplace_back("ZB_CONFIG_HOME=" + config.string());
    settings.emplace_back("ZB_DATA_HOME=" + config.string());
    std::vector<char*> environment;
    for (auto& s : settings)
        environment.push_back(s.data());
    environment.push_back(nullptr);

    for (auto _ : state) {
        std::string error;
        double seconds = 0;
        if (!startToFirstFrame(binary, environment, seconds, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::error_code ec;
    fs::remove_all(config, ec);
}

} // namespace

BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
