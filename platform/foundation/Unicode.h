#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/foundation/Result.h"

#include <cstddef>
#include <string>
#include <string_view>

// Text helpers on UTF-8 strings, with the behaviour of the platform's string type. Invalid
// UTF-8 is read as U+FFFD per broken sequence.
namespace platform::unicode {

// Full default lower-casing, the same in every locale ("İ" gives "i̇", a final "Σ" gives "ς").
std::string lowercased(std::string_view text);
// Full default upper-casing, the same in every locale ("ß" gives "SS").
std::string uppercased(std::string_view text);
// Whether the texts are equal once both are in canonical decomposition ("é" and "e\u0301").
bool canonicallyEquivalent(std::string_view a, std::string_view b);
// User-perceived characters (extended grapheme clusters).
std::size_t graphemeCount(std::string_view text);
// Length in UTF-16 code units, the unit of NSRange.
std::size_t utf16Length(std::string_view text);
// The text with the UTF-16 range replaced. A range past the end, or one whose ends split a
// surrogate pair, is an error and the text is left alone.
Result<std::string> replacingCharacters(std::string_view text, NSRange range, std::string_view replacement);

} // namespace platform::unicode
