#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

// The application's resources: the folder resources/ next to the installed program, or the
// one of the source tree when the program runs from its build folder.
class Bundle {
public:
    static Bundle& main();
    // Points the main bundle at another folder (tests); an empty path goes back to the
    // folder found beside the program. The main bundle stays the same object.
    static void setMainResourcePath(const std::filesystem::path& folder);

    explicit Bundle(std::filesystem::path resourcePath);

    // The file "<name>.<type>" (just "<name>" when the type is empty) at the top of the
    // bundle or, failing that, in one of its subfolders; nothing when absent. Names and
    // types holding "/" or "..", and empty names, are refused so a lookup stays inside.
    // NOTE: the subfolders are listed once, at the first lookup that needs them, since a
    // bundle does not change while the program runs; setMainResourcePath lists them again.
    std::optional<std::string> path(const std::string& forResource, const std::string& ofType) const;
    std::optional<URL> url(const std::string& forResource, const std::string& withExtension) const;

    // The JSON object of the resource "Info.json"; nothing when there is none or it is not
    // an object.
    std::optional<Dictionary> infoDictionary() const;
    // "CFBundleIdentifier" of the info dictionary.
    std::optional<std::string> bundleIdentifier() const;

    std::string resourcePath() const;

private:
    void setResourcePath(std::filesystem::path folder);

    mutable std::mutex mutex_;
    std::string resourcePath_;
    // File name to path, for the files in subfolders; the first path in name order wins.
    mutable std::optional<std::map<std::string, std::string>> subfolderFiles_;
    mutable bool infoLoaded_ = false;
    mutable std::optional<Dictionary> info_;
};
