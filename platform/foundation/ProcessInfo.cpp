/*
 * Reads the process environment into a map and fills the platform's wider name record from the
 * system's uname. A machine override, shared between threads under a mutex, replaces only the
 * machine field.
 */
#include "platform/foundation/ProcessInfo.h"

#include <cstring>
#include <mutex>
#include <sys/utsname.h>

extern char** environ;

std::map<std::string, std::string> ProcessInfo::environment() const {
    std::map<std::string, std::string> result;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text(*entry);
        // The first '=' splits the entry, so "A=b=c" gives the name "A" and the value "b=c".
        auto equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        // emplace leaves an existing key alone, so the first of two entries with the same name
        // wins.
        result.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    return result;
}

namespace platform {

namespace {
std::mutex overrideMutex;
std::optional<std::string> machineOverride;

// Copies at most 255 bytes, leaving room for the terminator; longer text is cut.
void copyField(char (&to)[256], const char* from) {
    std::size_t n = strnlen(from, sizeof to - 1);
    std::memcpy(to, from, n);
    to[n] = '\0';
}
} // namespace

int uname(utsname* name) {
    if (!name)
        return -1;
    struct ::utsname system {};
    if (::uname(&system) != 0)
        return -1;
    copyField(name->sysname, system.sysname);
    copyField(name->nodename, system.nodename);
    copyField(name->release, system.release);
    copyField(name->version, system.version);
    std::lock_guard lock(overrideMutex);
    copyField(name->machine, machineOverride ? machineOverride->c_str() : system.machine);
    return 0;
}

void setMachineOverride(std::optional<std::string> machine) {
    std::lock_guard lock(overrideMutex);
    machineOverride = std::move(machine);
}

} // namespace platform
