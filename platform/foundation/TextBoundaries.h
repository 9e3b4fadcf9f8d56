#pragma once

#include "platform/foundation/NSRange.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Where the caret may stand and what a double-click takes, on UTF-8 texts with UTF-16
// indices (the unit of NSRange). Indices past the end count as the end.
namespace platform::unicode {

// The start of the user-perceived character (extended grapheme cluster) before `utf16Index`;
// 0 at the start.
std::size_t previousGraphemeBoundary(std::string_view text, std::size_t utf16Index);
// The end of the user-perceived character after `utf16Index`; the text's length at the end.
std::size_t nextGraphemeBoundary(std::string_view text, std::size_t utf16Index);
// The word, run of spaces or punctuation mark at `utf16Index` (the one before it at the end).
NSRange wordRange(std::string_view text, std::size_t utf16Index);
// The text cut into its user-perceived characters.
std::vector<std::string> graphemeClusters(std::string_view text);

} // namespace platform::unicode
