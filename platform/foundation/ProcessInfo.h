#pragma once

#include <map>
#include <optional>
#include <string>

// The running process as the platform describes it.
class ProcessInfo {
public:
    ProcessInfo() = default;
    // The environment variables, by name.
    std::map<std::string, std::string> environment() const;
};

namespace platform {

// The system's name record with the field sizes of the device platform (256 bytes each),
// which are larger than Linux's own.
struct utsname {
    char sysname[256];
    char nodename[256];
    char release[256];
    char version[256];
    char machine[256];
};

// Fills each field with the system's NUL-terminated text, as uname(2) does; 0 on success,
// -1 on failure. Bytes after each terminator are left as the caller set them.
int uname(utsname* name);

// Device stand-in for tests: makes uname report this machine identifier ("iPhone13,2");
// std::nullopt restores the real one.
void setMachineOverride(std::optional<std::string> machine);

} // namespace platform
