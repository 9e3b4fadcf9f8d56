/*
 * Gives screen tests a bundle they may change, the names of logged events, and an orderly end for
 * child processes. A BundleCopy points the main bundle at its own folder, sets that path again
 * after each change, and undoes it on destruction. loggedEvents reads what the shared analytics
 * client has written, and exitWithFailuresOnStderr is the last call in a body run by
 * RUN_IN_FRESH_PROCESS.
 */
#include "tests/screens/ScreenTestSupport.h"

#include "platform/foundation/Bundle.h"
#include "platform/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace screentests {

namespace {
// Interface files are cached by path, so every copy gets a folder of its own.
int copies = 0;
} // namespace

// The process id keeps tests running side by side apart, and the counter keeps copies within one
// process apart: process 4242 gets zb-bundle-4242-1, then zb-bundle-4242-2.
BundleCopy::BundleCopy()
    : folder_(fs::temp_directory_path() /
              ("zb-bundle-" + std::to_string(getpid()) + "-" + std::to_string(++copies))) {
    // An old folder can remain under a reused process id, and copying onto existing files would
    // throw.
    fs::remove_all(folder_);
    fs::copy(ZB_SOURCE_RESOURCES, folder_, fs::copy_options::recursive);
    Bundle::setMainResourcePath(folder_);
}

BundleCopy::~BundleCopy() {
    // The path is reset before the folder goes, so the main bundle never points at a deleted
    // folder. The error code keeps remove_all from throwing out of the destructor.
    Bundle::setMainResourcePath({});
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void BundleCopy::write(const std::string& relativePath, const std::string& contents) const {
    // The stream is a temporary that closes at the end of the statement, so the contents are
    // written out before the path is set again.
    std::ofstream(folder_ / relativePath, std::ios::binary | std::ios::trunc) << contents;
    Bundle::setMainResourcePath(folder_);
}

void BundleCopy::remove(const std::string& relativePath) const {
    fs::remove(folder_ / relativePath);
    Bundle::setMainResourcePath(folder_);
}

void BundleCopy::setBackend(const std::string& remoteConfigURL, const std::string& documentsURL) const {
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(folder_ / "Settings.json"));
    // Replaces the whole Backend object, so other keys in it are dropped; the remaining settings
    // stay as they were.
    settings["Backend"] = {{"remoteConfigURL", remoteConfigURL}, {"documentsURL", documentsURL}};
    write("Settings.json", settings.dump(2));
}

std::vector<std::string> loggedEvents(const fs::path& defaultsFolder) {
    // Events may still be waiting to be written; without the flush the newest could be absent. If
    // there is no log file, the loop ends at once and the result is empty.
    Analytics::shared().flush();
    std::ifstream file(defaultsFolder / "data" / "org.zorbello.game" / "analytics.jsonl");
    std::vector<std::string> names;
    for (std::string line; std::getline(file, line);)
        names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
}

void exitWithFailuresOnStderr() {
    const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const auto& part = result->GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(),
                         part.message());
    }
    // _Exit runs no destructors or exit handlers and need not flush streams, so stderr is flushed
    // by hand.
    std::fflush(stderr);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

} // namespace screentests
