#include "platform/desktop/DesktopURLOpener.h"

#include "platform/foundation/Console.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

bool DesktopURLOpener::canOpen(const URL& url) const {
    const std::string& scheme = url.scheme();
    if (scheme == "http" || scheme == "https")
        return !url.host().empty();
    return scheme == "mailto";
}

bool DesktopURLOpener::open(const URL& url) {
    if (!canOpen(url)) {
        platform::consoleLine("Open URL: refused " + url.absoluteString() +
                              " (only http, https and mailto leave the app)");
        return false;
    }
    std::string address = url.absoluteString();
    char* argv[] = {program_.data(), address.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        platform::consoleLine("Open URL: cannot start " + program_ + ": " + std::strerror(error));
        return false;
    }
    // The opener may outlive us or finish at once; either way nobody is left a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
