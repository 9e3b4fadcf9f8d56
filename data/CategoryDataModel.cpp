#include "data/CategoryDataModel.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace {

void removeAll(std::string& text, std::string_view marker) {
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.erase(at, marker.size());
}

// The code points with the Unicode White_Space property: blanks and line breaks of every script.
bool isWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point of the well-formed UTF-8 sequence at `at` and its length; length 0 when the
// bytes there are not one (such bytes are never white space).
std::pair<std::uint32_t, std::size_t> decodeAt(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
    if (length == 0 || at + length > text.size())
        return {0, 0};
    std::uint32_t c = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {0, 0};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    return {c, length};
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        auto [c, length] = decodeAt(text, begin);
        if (length == 0 || !isWhiteSpace(c))
            break;
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last sequence (white space is at most three bytes long).
        std::size_t start = end - 1;
        while (start > begin && end - start < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        auto [c, length] = decodeAt(text, start);
        if (length != end - start || !isWhiteSpace(c))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::string displayName(std::string text) {
    removeAll(text, "(Unlocked)");
    removeAll(text, "(Locked)");
    return trimmed(text);
}

} // namespace

CategoryDataModel::CategoryDataModel(const std::string& key, std::vector<std::string> words,
                                     const std::string& image, std::string description)
    : categoryName(displayName(key))
    , arrAffirmations(std::move(words))
    , categoryImage(displayName(image))
    , description(std::move(description)) {}
