#include "tests/support/TemporaryResources.h"

#include "platform/foundation/Bundle.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace testsupport {

TemporaryResources::TemporaryResources() {
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("zb-resources-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Bundle::setMainResourcePath(folder_);
}

TemporaryResources::~TemporaryResources() {
    Bundle::setMainResourcePath({});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void TemporaryResources::write(const std::string& relativePath, const std::string& contents) const {
    auto file = folder_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
    // The bundle lists its folders once; show it the new file.
    Bundle::setMainResourcePath(folder_);
}

} // namespace testsupport
