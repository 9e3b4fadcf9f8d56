/*
 * Runs the query program and reads its standard output through a pipe. A handler counts as present
 * when the program exits with status zero and prints something other than white space; a failed
 * pipe or start gives the same false as an empty answer.
 */
#include "platform/desktop/DesktopMailHandler.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <vector>

extern char** environ;

namespace platform::desktop {

bool DesktopMailHandler::hasMailHandler() const {
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<std::string> arguments{program_, "query", "default", "x-scheme-handler/mailto"};
    std::vector<char*> argv;
    // argv points into the strings of arguments, so that vector must not change before the spawn.
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before reading starts, or read() would never report the end
    // of the output.
    close(out[1]);
    std::string answer;
    if (failed == 0) {
        char buffer[256];
        ssize_t n;
        // The size is tested before each read, so the answer stops growing at 4095 + 256 bytes at
        // the latest.
        while (answer.size() < 4096 && (n = read(out[0], buffer, sizeof buffer)) > 0)
            answer.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            answer.clear();
    }
    close(out[0]);
    for (char c : answer)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return true;
    return false;
}

} // namespace platform::desktop
