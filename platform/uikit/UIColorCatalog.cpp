/*
 * Looks up named colours in a map that is filled from the main bundle's Colors.json on first use
 * and kept until reload() drops it. A lookup goes through color(), which reads the file if needed,
 * then builds a UIColor from the stored values. The file overload of read() loads the bytes and
 * passes them to the Data overload, which does the parsing and checking. write() turns the same
 * entries back into JSON. The mutex guards only the kept map; read() and write() are static and
 * touch no shared state.
 */
#include "platform/uikit/UIColorCatalog.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/JSONSerialization.h"

#include <fstream>

UIColorCatalog& UIColorCatalog::shared() {
    static UIColorCatalog catalog;
    return catalog;
}

// The lock is held through the file read, so threads that make the first lookup together wait for
// one load instead of each starting their own.
std::shared_ptr<UIColor> UIColorCatalog::color(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!entries_) {
        // An empty map is stored before the read. A missing or broken file therefore still counts
        // as loaded, and later lookups return null without trying again or repeating the console
        // line.
        entries_.emplace();
        if (auto path = Bundle::main().path("Colors", "json")) {
            std::string error;
            if (auto read = UIColorCatalog::read(*path, error))
                entries_ = std::move(*read);
            else
                platform::consoleLine("Colour catalogue " + *path + ": " + error);
        }
    }
    auto it = entries_->find(name);
    if (it == entries_->end())
        return nullptr;
    if (it->second.dark)
        return std::make_shared<UIColor>(it->second.any, *it->second.dark);
    return std::make_shared<UIColor>(it->second.any);
}

void UIColorCatalog::reload() {
    std::lock_guard lock(mutex_);
    // Resetting the optional means "not read yet", which differs from an engaged but empty map.
    entries_.reset();
}

std::optional<UIColorCatalog::Entries> UIColorCatalog::read(const std::filesystem::path& file,
                                                            std::string& error) {
    auto contents = platform::dataWithContentsOfFile(file);
    if (!contents) {
        error = contents.error().localizedDescription;
        return std::nullopt;
    }
    return read(contents.value(), error);
}

// All or nothing: the first bad member ends the read with its name in `error`, and entries
// gathered before it are dropped.
std::optional<UIColorCatalog::Entries> UIColorCatalog::read(const Data& contents, std::string& error) {
    auto parsed = JSONSerialization::jsonObject(contents);
    if (!parsed) {
        error = "not JSON: " + parsed.error().localizedDescription;
        return std::nullopt;
    }
    const Dictionary* top = parsed->asDictionary();
    if (!top) {
        error = "the top level is not an object";
        return std::nullopt;
    }
    Entries entries;
    for (const auto& member : *top) {
        const std::string& name = member.first;
        const Dictionary* variants = member.second.asDictionary();
        if (!variants) {
            error = name + ": not an object";
            return std::nullopt;
        }
        auto colour = [&](const char* key, bool required) -> std::optional<CGColor> {
            auto it = variants->find(key);
            if (it == variants->end()) {
                if (required)
                    error = name + "." + key + ": missing";
                return std::nullopt;
            }
            const std::string* hex = it->second.asString();
            auto c = hex ? UIColor::fromHex(*hex) : nullptr;
            if (!c) {
                error = name + "." + key + ": not a \"#RRGGBB\" or \"#RRGGBBAA\" colour";
                return std::nullopt;
            }
            return c->cgColor();
        };
        auto any = colour("any", true);
        if (!any)
            return std::nullopt;
        Entry entry{*any, std::nullopt};
        // A missing "dark" is allowed and leaves a colour with one variant, but a "dark" that is
        // present and malformed fails the whole file.
        if (variants->count("dark")) {
            entry.dark = colour("dark", true);
            if (!entry.dark)
                return std::nullopt;
        }
        entries.emplace(name, entry);
    }
    return entries;
}

bool UIColorCatalog::write(const std::filesystem::path& file, const Entries& entries, std::string& error) {
    Dictionary top;
    for (const auto& [name, entry] : entries) {
        Dictionary variants{{"any", UIColor(entry.any).hexString()}};
        if (entry.dark)
            variants["dark"] = UIColor(*entry.dark).hexString();
        top[name] = variants;
    }
    auto data = JSONSerialization::data(top);
    if (!data) {
        error = data.error().localizedDescription;
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
    out << '\n';
    // A failed open also leaves the stream in a failed state and turns the writes into no-ops, so
    // this one test covers opening as well.
    if (!out) {
        error = "cannot be written";
        return false;
    }
    return true;
}
