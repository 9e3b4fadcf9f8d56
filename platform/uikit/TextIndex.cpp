#include "platform/uikit/TextIndex.h"

#include "platform/foundation/Unicode.h"

namespace platform::textindex {

namespace {

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte), and how
// many UTF-16 units its code point takes.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

} // namespace

std::size_t utf8Offset(std::string_view text, std::size_t utf16Index) {
    std::size_t offset = 0, units = 0;
    while (offset < text.size() && units < utf16Index) {
        std::size_t n =
            std::min(sequenceLength(static_cast<unsigned char>(text[offset])), text.size() - offset);
        std::size_t u = n == 4 ? 2 : 1;
        if (units + u > utf16Index)
            break;
        units += u;
        offset += n;
    }
    return offset;
}

std::size_t utf16Index(std::string_view text, std::size_t utf8Offset) {
    return unicode::utf16Length(text.substr(0, std::min(utf8Offset, text.size())));
}

NSRange previousCharacter(std::string_view text, std::size_t utf16End) {
    std::size_t end = utf8Offset(text, utf16End);
    if (end == 0)
        return {0, 0};
    std::string_view before = text.substr(0, end);
    // Walk back code point by code point while the tail is still one cluster.
    std::size_t start = end;
    std::size_t best = end;
    while (start > 0) {
        do {
            --start;
        } while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80);
        if (unicode::graphemeCount(before.substr(start)) > 1)
            break;
        best = start;
    }
    std::size_t from = utf16Index(text, best);
    std::size_t to = utf16Index(text, end);
    return {from, to - from};
}

} // namespace platform::textindex
