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

} // namespace platform::textindex
