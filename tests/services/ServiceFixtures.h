/*
 * Scoped helpers for service tests: a temporary folder, a recorder of console lines and a main run
 * loop driven by a manual clock. Constructors change process-wide state or the disk and
 * destructors undo it, so the helpers live as locals or fixture members and cannot be shared
 * between tests running at the same time in one process.
 */
#pragma once

#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace servicetests {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zb-services-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place and creates the folder. The result points into
        // pattern, so it is copied into the path before pattern goes away.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still used it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    std::filesystem::path write(const std::string& relative, const std::string& contents) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path path_;
};

// Collects the console lines printed while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() {
        // The sink captures this, so the object must stay where it is while installed. Nested
        // captures have to end in reverse order for the right sink to come back.
        previous_ = platform::setConsoleSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~ConsoleCapture() { platform::setConsoleSink(previous_); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<std::string> lines;

private:
    platform::ConsoleSink previous_;
};

// The main run loop on a manual clock, clean before and after.
class ManualMainLoop {
public:
    ManualMainLoop() {
        RunLoop::main().reset();
        // The clock member has its initializer, so it exists before this body runs.
        RunLoop::main().setClock(clock);
    }
    ~ManualMainLoop() { RunLoop::main().reset(); }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
};

} // namespace servicetests
