#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The system clipboard, for text. Its store is the desktop's clipboard once the desktop layer
// has installed it; until then (headless) the text lives in memory.
class UIPasteboard {
public:
    static const std::shared_ptr<UIPasteboard>& general();

    // None when the clipboard holds no text.
    std::optional<std::string> string() const;
    // None or the empty text empties the clipboard.
    void setString(const std::optional<std::string>& text);
    bool hasStrings() const { return string().has_value(); }

    // How the desktop reads and writes its clipboard; a store without functions puts the
    // in-memory one back (empty).
    struct Store {
        std::function<std::optional<std::string>()> read;
        std::function<void(const std::string& text)> write;
    };
    void setStore(Store store);

private:
    Store store_;
    std::optional<std::string> memory_;
};
