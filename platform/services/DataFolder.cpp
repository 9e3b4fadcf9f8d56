/*
 * Works out where the application keeps its files, trying a list of candidates from the most
 * explicit to the most general. The folder set by the program is guarded by a mutex; the
 * environment, the account record and the temporary folder are consulted afresh on each call when
 * no folder is set. Paths are only computed here; no folder is created.
 */
#include "platform/services/DataFolder.h"

#include "platform/foundation/Bundle.h"

#include <cstdlib>
#include <mutex>

#include <pwd.h>
#include <unistd.h>

namespace {

// A local static is built on first use, so it is ready even for code running during static
// initialisation.
std::mutex& settingMutex() {
    static std::mutex m;
    return m;
}
std::filesystem::path& setting() {
    static std::filesystem::path p;
    return p;
}

// A variable that is set but empty counts as unset, so the search moves on.
std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

} // namespace

void DataFolder::setDataHome(const std::filesystem::path& folder) {
    std::lock_guard lock(settingMutex());
    setting() = folder;
}

std::filesystem::path DataFolder::dataHome() {
    {
        std::lock_guard lock(settingMutex());
        // The return copies the path while the lock is still held.
        if (!setting().empty())
            return setting();
    }
    if (auto p = fromEnvironment("ZB_DATA_HOME"); !p.empty())
        return p;
    if (auto p = fromEnvironment("XDG_DATA_HOME"); !p.empty())
        return p;
    if (auto home = fromEnvironment("HOME"); !home.empty())
        return home / ".local" / "share";
    // Without HOME, the account's own home before any folder that other users share.
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && *account->pw_dir)
        return std::filesystem::path(account->pw_dir) / ".local" / "share";
    std::error_code ec;
    auto temporary = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : temporary;
}

std::filesystem::path DataFolder::applicationFolder() {
    std::string name = Bundle::main().bundleIdentifier().value_or("");
    // The identifier names one folder; anything that could lead elsewhere falls back.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        name = "zorbello";
    // With HOME as "/home/u", nothing set before it, and the identifier "game", this gives
    // "/home/u/.local/share/game".
    return dataHome() / name;
}
