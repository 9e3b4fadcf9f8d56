#pragma once

#include <cstddef>
#include <string_view>

// Conversions between UTF-16 indices (what ranges count) and UTF-8 byte offsets (what the
// text is stored in). Indices past the end give the end; an index inside a code point gives
// the start of that code point.
namespace platform::textindex {

std::size_t utf8Offset(std::string_view text, std::size_t utf16Index);
std::size_t utf16Index(std::string_view text, std::size_t utf8Offset);

} // namespace platform::textindex
