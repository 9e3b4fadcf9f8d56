/*
 * Finds resource files below one root folder and reads its Info.json. A lookup tries the root
 * first, then a map of the files in subfolders; the map and the info dictionary are filled when
 * first needed and kept. Changing the root drops both. One mutex guards the root and these caches,
 * since even const calls may fill them.
 */
#include "platform/foundation/Bundle.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/JSONSerialization.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// Linux links /proc/self/exe to the running program, so the result does not depend on the working
// directory. Empty when the link cannot be read.
fs::path executableFolder() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// A program in /opt/game/bin is tried with /opt/game/bin/resources, then
// /opt/game/share/zorbello/resources. The compiled-in folder is returned without a check when
// neither exists.
fs::path locateResources() {
    auto exeDir = executableFolder();
    std::error_code ec;
    if (!exeDir.empty()) {
        for (const auto& candidate :
             {exeDir / "resources", exeDir / ".." / "share" / "zorbello" / "resources"})
            if (fs::is_directory(candidate, ec))
                return fs::weakly_canonical(candidate, ec);
    }
    return fs::path(ZB_SOURCE_RESOURCES);
}

// Refuses ".." anywhere, so a name such as "a..b" is turned away too. An embedded zero would cut
// the name short in system calls.
bool isSafeComponent(const std::string& s) {
    return s.find('/') == std::string::npos && s.find("..") == std::string::npos &&
           s.find('\0') == std::string::npos;
}

} // namespace

Bundle& Bundle::main() {
    static Bundle bundle(locateResources());
    return bundle;
}

void Bundle::setMainResourcePath(const fs::path& folder) {
    main().setResourcePath(folder.empty() ? locateResources() : folder);
}

Bundle::Bundle(fs::path resourcePath)
    : resourcePath_(resourcePath.string()) {}

void Bundle::setResourcePath(fs::path folder) {
    std::lock_guard lock(mutex_);
    resourcePath_ = folder.string();
    subfolderFiles_.reset();
    infoLoaded_ = false;
    info_.reset();
}

std::string Bundle::resourcePath() const {
    std::lock_guard lock(mutex_);
    return resourcePath_;
}

std::optional<std::string> Bundle::path(const std::string& forResource, const std::string& ofType) const {
    // Joining an absolute path with / would replace the root, so the names are checked before the
    // join.
    if (forResource.empty() || !isSafeComponent(forResource) || !isSafeComponent(ofType))
        return std::nullopt;
    std::string fileName = ofType.empty() ? forResource : forResource + "." + ofType;
    std::lock_guard lock(mutex_);
    fs::path root = resourcePath_;
    std::error_code ec;
    if (fs::is_regular_file(root / fileName, ec))
        return (root / fileName).string();
    if (!subfolderFiles_) {
        // The first match in name order wins, so a lookup gives the same file on every machine.
        subfolderFiles_.emplace();
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            // Depth 0 holds the files directly in the root, which the check above has already
            // covered.
            if (it.depth() == 0 || !it->is_regular_file(ec))
                continue;
            auto [found, added] =
                subfolderFiles_->emplace(it->path().filename().string(), it->path().string());
            // Directories are listed in no fixed order, so a smaller path replaces the one found
            // earlier: "a/x.png" wins over "b/x.png".
            if (!added && it->path().string() < found->second)
                found->second = it->path().string();
        }
    }
    auto found = subfolderFiles_->find(fileName);
    if (found == subfolderFiles_->end())
        return std::nullopt;
    return found->second;
}

std::optional<URL> Bundle::url(const std::string& forResource, const std::string& withExtension) const {
    auto found = path(forResource, withExtension);
    if (!found)
        return std::nullopt;
    return URL::fileURL(*found);
}

std::optional<Dictionary> Bundle::infoDictionary() const {
    std::lock_guard lock(mutex_);
    if (!infoLoaded_) {
        // Set before reading, so a missing or unusable file is tried, and reported, once; later
        // calls return the empty info_.
        infoLoaded_ = true;
        auto path = fs::path(resourcePath_) / "Info.json";
        std::error_code ec;
        if (!fs::exists(path, ec))
            return std::nullopt;
        auto file = platform::dataWithContentsOfFile(path);
        auto json = file ? JSONSerialization::jsonObject(file.value()) : Result<Value>(file.error());
        if (json && json->isDictionary())
            info_ = *json->asDictionary();
        else
            platform::consoleLine(
                "Bundle: " + path.string() + " is not usable: " +
                (json ? "it does not hold a JSON object" : json.error().localizedDescription));
    }
    return info_;
}

std::optional<std::string> Bundle::bundleIdentifier() const {
    // infoDictionary() takes mutex_ itself and the mutex is not recursive, so it must not be held
    // here.
    auto info = infoDictionary();
    if (!info)
        return std::nullopt;
    auto it = info->find("CFBundleIdentifier");
    if (it == info->end() || !it->second.isString())
        return std::nullopt;
    return *it->second.asString();
}
