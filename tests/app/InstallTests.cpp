/*
 * Installs the built game with cmake into a temporary prefix, checks the files and desktop entry
 * found there, then starts the installed program. Both steps go through one helper that spawns a
 * process, merges its two output streams and hands back the exit status with the text. The install
 * must succeed before the later checks mean anything, so its status is asserted. The game run gets
 * its config and data folders from the same temporary root.
 */
#include "tests/support/ChildLeakCheck.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program with extra environment settings; its exit status and what it printed.
std::pair<int, std::string> run(std::vector<std::string> arguments,
                                const std::vector<std::string>& settings = {}) {
    // The settings replace inherited variables of the same name.
    std::vector<std::string> environment = settings;
    for (char** e = environ; *e; ++e) {
        const std::string variable = *e;
        // The '=' stays in the name so that only whole names match: "ZB_DATA_HOME=/x" gives
        // "ZB_DATA_HOME=", which a setting for a longer name cannot begin with.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const auto& s : settings)
            replaced = replaced || s.rfind(name, 0) == 0;
        if (!replaced)
            environment.push_back(variable);
    }
    // These arrays hold pointers into the strings of `arguments` and `environment`, so neither
    // vector may change until the spawn call has returned. Both must end in a null pointer.
    std::vector<char*> argv, envp;
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return {-1, ""};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Started from the root folder, so nothing is found relative to the build tree.
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    pid_t pid = 0;
    // The "p" variant looks up a bare name such as "cmake" on the PATH; a name with a slash is
    // used as a path.
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or the loop below would never see end
    // of file.
    close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    // Output is drained before waiting, since a child that fills the pipe would block and never
    // exit.
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    // Without a child there is no process to wait for.
    if (failed != 0)
        return {-1, "cannot start " + arguments[0]};
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and is reported as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST(Install, TheInstalledGameFindsItsResourcesUnderThePrefix) {
    testsupport::TemporaryFolder root;
    // The blank in the folder name makes the test cover paths that need quoting, as in the Exec
    // line below.
    const fs::path prefix = root / "a prefix";
    auto [installed, log] = run({"cmake", "--install", ZB_TEST_BINARY_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(installed, 0) << log;
    for (const char* file :
         {"bin/zorbello", "share/zorbello/resources/NEW_Zorbello_Categories.json",
          "share/zorbello/resources/nibs/HomeVC.json", "share/zorbello/resources/images/ANIMALS@2x.png",
          "share/zorbello/resources/images/NotoColorEmoji-LICENSE.txt",
          "share/zorbello/resources/fonts/SFProRounded-LICENSE.txt",
          "share/icons/hicolor/512x512/apps/org.zorbello.game.png"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    const std::string entry =
        testsupport::TemporaryFolder::read(prefix / "share/applications/org.zorbello.game.desktop");
    EXPECT_NE(entry.find("Exec=\"" + (prefix / "bin/zorbello").string() + "\"\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("Icon=org.zorbello.game\n"), std::string::npos) << entry;
    // The validator is optional: where it is not installed, this check is skipped.
    if (std::system("command -v desktop-file-validate > /dev/null 2>&1") == 0) {
        auto [valid, complaints] = run(
            {"desktop-file-validate", (prefix / "share/applications/org.zorbello.game.desktop").string()});
        EXPECT_EQ(valid, 0) << complaints;
    }

    // A second start opens on the home grid, every picture found in the installed bundle.
    root.write("config/org.zorbello.game/defaults.json",
               R"({"format":"zorbello-defaults","version":1,"values":{"isAllSetup":{"bool":true}}})");
    auto [status, output] = run(
        {(prefix / "bin/zorbello").string()},
        {"ZB_CONFIG_HOME=" + (root / "config").string(), "ZB_DATA_HOME=" + (root / "data").string(),
         "XDG_DATA_HOME=" + (root / "data").string(), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
         "ZB_EXIT_AFTER_FIRST_FRAME=1", testsupport::childLeakCheckSetting(root.path())});
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find((prefix / "share/zorbello/resources/NEW_Zorbello_Categories.json").string()),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("first frame presented"), std::string::npos) << output;
    // A line holding just the picture's name is taken as the sign that the lookup failed.
    EXPECT_EQ(output.find("\nANIMALS\n"), std::string::npos) << "a category picture was not found:\n"
                                                             << output;
}

} // namespace
