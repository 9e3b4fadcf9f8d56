#pragma once

#include "platform/foundation/Value.h"
#include "platform/uikit/UIColor.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// The application's named colours, read from the resource Colors.json:
//   { "ThemColor": { "any": "#RRGGBB" or "#RRGGBBAA", "dark": "#..." (optional) }, ... }
// The catalogue of the main bundle is read once, on the first lookup; a broken file gives
// one console line and an empty catalogue.
class UIColorCatalog {
public:
    struct Entry {
        CGColor any;
        std::optional<CGColor> dark;
        bool operator==(const Entry&) const = default;
    };
    using Entries = std::map<std::string, Entry>;

    // The catalogue of the main bundle.
    static UIColorCatalog& shared();

    std::shared_ptr<UIColor> color(const std::string& name);
    // Forgets what was read, so the next lookup reads the main bundle again (tests).
    void reload();

    // Reading and writing the file format; a failure gives nothing (read) or false (write),
    // with the reason in `error`.
    static std::optional<Entries> read(const std::filesystem::path& file, std::string& error);
    static std::optional<Entries> read(const Data& contents, std::string& error);
    static bool write(const std::filesystem::path& file, const Entries& entries, std::string& error);

private:
    std::mutex mutex_;
    std::optional<Entries> entries_;
};
