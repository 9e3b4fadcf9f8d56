#include "tests/support/TemporaryResources.h"

#include "platform/foundation/Bundle.h"

namespace testsupport {

TemporaryResources::TemporaryResources() {
    Bundle::setMainResourcePath(folder_.path());
}

TemporaryResources::~TemporaryResources() {
    Bundle::setMainResourcePath({});
}

std::filesystem::path TemporaryResources::write(const std::string& relativePath,
                                                const std::string& contents) const {
    auto file = folder_.write(relativePath, contents);
    // The bundle lists its folders once; show it the new file.
    Bundle::setMainResourcePath(folder_.path());
    return file;
}

} // namespace testsupport
