/*
 * Decides which links may leave the application and starts another program for them. open() asks
 * canOpen() first, then sends the settings scheme to the settings program and everything else to
 * the general opener. spawn() does not wait for the program, so a true result means that it
 * started, not that it showed the link.
 */
#include "platform/desktop/DesktopURLOpener.h"

#include "platform/foundation/Console.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

const std::string settingsScheme = "app-settings";

// Walks the colon-separated folders: in "/usr/bin:/bin" the pieces start at 0 and 9, and the next
// start, 14, is past the size of 13 and ends the loop. Empty pieces are skipped, so the current
// folder is not searched through them.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// An application id as desktop entries name them; anything else (an option, a path) is refused.
bool isApplicationID(const std::string& id) {
    // The first character must be a letter or digit so that the id cannot be taken for an option
    // such as --help when it becomes an argument.
    if (id.empty() || id.size() > 255 || !std::isalnum(static_cast<unsigned char>(id[0])))
        return false;
    return std::all_of(id.begin(), id.end(), [](unsigned char ch) {
        return std::isalnum(ch) || ch == '.' || ch == '-' || ch == '_';
    });
}

} // namespace

bool DesktopURLOpener::canOpen(const URL& url) const {
    const std::string& scheme = url.scheme();
    // A web link needs a host as well as the right scheme.
    if (scheme == "http" || scheme == "https")
        return !url.host().empty();
    if (scheme == settingsScheme)
        return canOpenSettings(url);
    return scheme == "mailto";
}

bool DesktopURLOpener::canOpenSettings(const URL& url) const {
    // The variable may list several names, as in "ubuntu:GNOME", hence the search for a part of
    // it. Looking for the program on PATH as well lets canOpen() answer false before anything is
    // started.
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    return isApplicationID(url.decodedPath()) && desktop &&
           std::string(desktop).find("GNOME") != std::string::npos && onPath(settingsProgram_);
}

bool DesktopURLOpener::open(const URL& url) {
    // The check is repeated here, so a caller that skips canOpen() still cannot start a program
    // for a refused link.
    if (!canOpen(url)) {
        platform::consoleLine("Open URL: refused " + url.absoluteString() +
                              " (only http, https, mailto and this app's settings page leave the app)");
        return false;
    }
    if (url.scheme() == settingsScheme)
        return spawn({settingsProgram_, "applications", url.decodedPath()});
    return spawn({program_, url.absoluteString()});
}

bool DesktopURLOpener::spawn(const std::vector<std::string>& arguments) {
    // The argument vector needs writable character pointers, which the const parameter cannot
    // give; the copies must stay unchanged until the spawn returns.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (auto& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself and need not set errno, so the message is made
    // from the returned value.
    int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        platform::consoleLine("Open URL: cannot start " + arguments[0] + ": " + std::strerror(error));
        return false;
    }
    // The opener may outlive us or finish at once; either way nobody is left a zombie.
    std::thread([pid] {
        // The pid is captured by value because this thread runs on after spawn() has returned. A
        // wait broken off by a signal is started again.
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
