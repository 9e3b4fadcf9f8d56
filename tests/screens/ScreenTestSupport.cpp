#include "tests/screens/ScreenTestSupport.h"

#include "platform/foundation/Bundle.h"
#include "platform/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace screentests {

BundleCopy::BundleCopy()
    : folder_(fs::temp_directory_path() / ("zb-bundle-" + std::to_string(getpid()) + "-" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
    fs::remove_all(folder_);
    fs::copy(ZB_SOURCE_RESOURCES, folder_, fs::copy_options::recursive);
    Bundle::setMainResourcePath(folder_);
}

BundleCopy::~BundleCopy() {
    Bundle::setMainResourcePath({});
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void BundleCopy::write(const std::string& relativePath, const std::string& contents) const {
    std::ofstream(folder_ / relativePath, std::ios::binary | std::ios::trunc) << contents;
    Bundle::setMainResourcePath(folder_);
}

void BundleCopy::remove(const std::string& relativePath) const {
    fs::remove(folder_ / relativePath);
    Bundle::setMainResourcePath(folder_);
}

void BundleCopy::setBackend(const std::string& remoteConfigURL, const std::string& documentsURL) const {
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(folder_ / "Settings.json"));
    settings["Backend"] = {{"remoteConfigURL", remoteConfigURL}, {"documentsURL", documentsURL}};
    write("Settings.json", settings.dump(2));
}

std::vector<std::string> loggedEvents(const fs::path& defaultsFolder) {
    Analytics::shared().flush();
    std::ifstream file(defaultsFolder / "data" / "org.zorbello.game" / "analytics.jsonl");
    std::vector<std::string> names;
    for (std::string line; std::getline(file, line);)
        names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
}

} // namespace screentests
