#pragma once

#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <string>

namespace testsupport {

// A resource folder of its own for one test, made the main bundle while it lives; the main
// bundle goes back to the real resources and the folder is removed afterwards.
class TemporaryResources {
public:
    TemporaryResources();
    ~TemporaryResources();
    TemporaryResources(const TemporaryResources&) = delete;
    TemporaryResources& operator=(const TemporaryResources&) = delete;

    // Writes a file at a path relative to the folder, making its folders.
    std::filesystem::path write(const std::string& relativePath, const std::string& contents) const;
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TemporaryFolder folder_;
};

} // namespace testsupport
