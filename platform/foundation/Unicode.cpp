/*
 * Runs each text operation on ICU's UTF-16 strings: the UTF-8 input is converted, worked on, and
 * converted back where a text is returned. That makes ICU's indices match those of NSRange
 * directly. Counting user-perceived characters shares one break iterator per thread, which has to
 * be given its text anew on each use.
 */
#include "platform/foundation/Unicode.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <memory>

namespace platform::unicode {

namespace {

// The text's size in bytes must fit in int32_t, ICU's length type.
icu::UnicodeString fromUTF8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUTF8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Creating a break iterator loads rule data; one per thread is kept and reused.
icu::BreakIterator* characterIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        // A failed creation is kept as null for the rest of the thread, so callers must check for
        // it. The thread keeps ownership of the iterator.
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    return iterator.get();
}

bool splitsSurrogatePair(const icu::UnicodeString& s, int32_t at) {
    return at > 0 && at < s.length() && U16_IS_LEAD(s.charAt(at - 1)) && U16_IS_TRAIL(s.charAt(at));
}

} // namespace

std::string lowercased(std::string_view text) {
    auto s = fromUTF8(text);
    s.toLower(icu::Locale::getRoot());
    return toUTF8(s);
}

std::string uppercased(std::string_view text) {
    auto s = fromUTF8(text);
    s.toUpper(icu::Locale::getRoot());
    return toUTF8(s);
}

bool canonicallyEquivalent(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        return a == b;
    // A failure in the first call makes the second do nothing, so one check afterwards covers
    // both.
    auto na = nfd->normalize(fromUTF8(a), status);
    auto nb = nfd->normalize(fromUTF8(b), status);
    if (U_FAILURE(status))
        return a == b;
    return na == nb;
}

std::size_t graphemeCount(std::string_view text) {
    auto s = fromUTF8(text);
    if (s.isEmpty())
        return 0;
    auto* it = characterIterator();
    if (!it)
        return static_cast<std::size_t>(s.countChar32());
    // The iterator keeps a reference to `s`, not a copy, so `s` must stay alive and unchanged
    // while it is walked.
    it->setText(s);
    std::size_t count = 0;
    // first() takes the boundary at 0, so each next() lands on the end of one character.
    it->first();
    while (it->next() != icu::BreakIterator::DONE)
        ++count;
    return count;
}

std::size_t utf16Length(std::string_view text) {
    return static_cast<std::size_t>(fromUTF8(text).length());
}

Result<std::string> replacingCharacters(std::string_view text, NSRange range, std::string_view replacement) {
    auto s = fromUTF8(text);
    auto length = static_cast<std::size_t>(s.length());
    // Subtracting avoids the overflow that location + length could have. In a text of 5 units {3,
    // 2} fits, {3, 3} does not, and {5, 0} appends.
    if (range.location > length || range.length > length - range.location)
        return NSError{"range {" + std::to_string(range.location) + ", " + std::to_string(range.length) +
                       "} is out of bounds of a text of " + std::to_string(length) + " UTF-16 units"};
    auto start = static_cast<int32_t>(range.location);
    auto end = static_cast<int32_t>(range.end());
    // "a😀b" is four units with the pair at 1 and 2: {1, 2} passes, but {2, 1} starts inside the
    // pair. Only pairs are guarded; a range may still part a letter from its combining mark.
    if (splitsSurrogatePair(s, start) || splitsSurrogatePair(s, end))
        return NSError{"range {" + std::to_string(range.location) + ", " + std::to_string(range.length) +
                       "} splits a surrogate pair"};
    s.replace(start, end - start, fromUTF8(replacement));
    return toUTF8(s);
}

} // namespace platform::unicode
