/*
 * Parses the command line and works in one of two modes. Given both a device and a screen, main
 * draws that one picture in this process through drawOne. Otherwise it walks the devices and
 * builders, and spawnOne runs this same program again with both options set, which lands in the
 * first mode. Failed children are counted, and one or more of them makes the exit code 1.
 */
#include "platform/desktop/SDLImageDecoder.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSetup.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "tools/draw_screens/ScreenStage.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

// Draws every screen of the game headless on the device profiles a person checks, one PNG per
// screen and profile (<folder>/<device>-<screen>.png):
//   draw_screens OUTPUT_FOLDER [--device NAME] [--screen NAME]
// Each screen is drawn in a process of its own, because the device globals are computed once per
// run and a screen needs a freshly launched game.
namespace {

// Used when walking the devices; drawOne looks its name up among the profiles instead, so a single
// picture is not tied to this list.
const char* const devices[] = {"iphone-se", "iphone-13", "iphone-xr", "ipad-pro-12.9"};

// Returns 0 once the picture is written, 1 if it cannot be written, and 2 if the profile or the
// scratch folder is not to be had.
int drawOne(const fs::path& folder, const std::string& device, const drawscreens::ScreenBuilder& builder) {
    const DeviceProfile* profile = DeviceProfile::named(device);
    if (!profile) {
        std::fprintf(stderr, "draw_screens: no device profile named %s\n", device.c_str());
        return 2;
    }
    // Must come before the screen and the game are touched, because the device globals are
    // computed only once.
    DeviceProfile::select(*profile);
    UIScreen::main()->setInterfaceOrientation(UIInterfaceOrientation::portrait);
    platform::render::setUp();
    platform::desktop::installImageDecoder();
    // A writable array, since mkdtemp replaces the X's in place and returns a pointer into it.
    char scratchTemplate[] = "/tmp/draw_screens.XXXXXX";
    const char* scratch = mkdtemp(scratchTemplate);
    if (!scratch) {
        std::perror("draw_screens: scratch folder");
        return 2;
    }
    bool written = false;
    const fs::path output = folder / (device + "-" + builder.name + ".png");
    {
        // The block ends the stage before its scratch folder is removed. Drawing has to happen
        // inside it, while the windows still have their screens.
        drawscreens::ScreenStage stage(scratch);
        builder.build(stage);
        platform::render::OffscreenRenderer renderer(profile->scale);
        renderer.draw(UIApplication::shared()->windows());
        written = renderer.writePNG(output.string());
    }
    std::error_code ec;
    // With an error code passed in, a folder that cannot be removed neither throws nor changes the
    // result.
    fs::remove_all(scratch, ec);
    if (!written) {
        std::fprintf(stderr, "draw_screens: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s\n", output.c_str());
    return 0;
}

int spawnOne(const std::string& self, const fs::path& folder, const std::string& device,
             const std::string& screen) {
    // Owns the text that argv points into, so it must stay unchanged until the spawn is done.
    std::vector<std::string> arguments{self, folder.string(), "--device", device, "--screen", screen};
    std::vector<char*> argv;
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return 1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and counts as 1, so a crash is a failure too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string folder, device, screen;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that comes last has no value and falls through to the usage message, as does a
        // second folder.
        if (a == "--device" && i + 1 < argc)
            device = argv[++i];
        else if (a == "--screen" && i + 1 < argc)
            screen = argv[++i];
        else if (folder.empty() && a.rfind("--", 0) != 0)
            folder = a;
        else {
            std::fprintf(stderr, "usage: draw_screens OUTPUT_FOLDER [--device NAME] [--screen NAME]\n");
            return 2;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: draw_screens OUTPUT_FOLDER [--device NAME] [--screen NAME]\n");
        return 2;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    const auto& builders = drawscreens::screenBuilders();
    if (!device.empty() && !screen.empty()) {
        for (const auto& builder : builders)
            if (builder.name == screen)
                return drawOne(folder, device, builder);
        std::fprintf(stderr, "draw_screens: no screen named %s\n", screen.c_str());
        return 2;
    }
    // The link gives the full path of the running program, which posix_spawn needs because it does
    // not search PATH.
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    int failures = 0;
    for (const char* d : devices) {
        if (!device.empty() && device != d)
            continue;
        // Each failing child adds 1 whatever its exit code, and the walk goes on to the remaining
        // pictures.
        for (const auto& builder : builders)
            if (screen.empty() || screen == builder.name)
                failures += spawnOne(self, folder, d, builder.name) != 0;
    }
    return failures == 0 ? 0 : 1;
}
