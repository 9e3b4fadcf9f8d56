#pragma once

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace datatests {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zb-data-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& name, const std::string& contents) const {
        auto file = path_ / name;
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

private:
    std::filesystem::path path_;
};

// Collects the console lines printed while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() {
        previous_ = platform::setConsoleSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~ConsoleCapture() { platform::setConsoleSink(previous_); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<std::string> lines;

private:
    platform::ConsoleSink previous_;
};

// Points the main bundle at a temporary resources folder while it lives.
class TemporaryResources : public TemporaryFolder {
public:
    TemporaryResources() { Bundle::setMainResourcePath(path()); }
    ~TemporaryResources() { Bundle::setMainResourcePath({}); }
};

// Starts the standard user defaults empty in a temporary config folder, as a fresh install.
class TemporaryDefaults : public TemporaryFolder {
public:
    TemporaryDefaults() {
        UserDefaults::setConfigHome(path());
        UserDefaults::resetStandard();
    }
    ~TemporaryDefaults() { UserDefaults::standard().synchronize(); }
};

} // namespace datatests
