/*
 * Finds character and word boundaries in text with ICU's break iterators. Text comes in as UTF-8,
 * but positions going in and out count UTF-16 code units, so each call first converts the text
 * and, where it takes an index, limits that to the converted length. If an iterator cannot be
 * made, the functions fall back to single code points, or to the whole text for words.
 */
#include "platform/foundation/TextBoundaries.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace platform::unicode {

namespace {

icu::UnicodeString fromUTF8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Break iterators load rule data when made; one of each kind per thread is kept.
enum class Kind { character, word };
icu::BreakIterator* iterator(Kind kind) {
    auto make = [](Kind k) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            k == Kind::character ? icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status)
                                 : icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        // A failed creation is stored as null and not retried on that thread, so callers must
        // check the pointer they get.
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    };
    thread_local std::unique_ptr<icu::BreakIterator> characters = make(Kind::character);
    thread_local std::unique_ptr<icu::BreakIterator> words = make(Kind::word);
    return kind == Kind::character ? characters.get() : words.get();
}

int32_t clampIndex(const icu::UnicodeString& s, std::size_t index) {
    return static_cast<int32_t>(std::min<std::size_t>(index, static_cast<std::size_t>(s.length())));
}

} // namespace

std::size_t previousGraphemeBoundary(std::string_view text, std::size_t utf16Index) {
    auto s = fromUTF8(text);
    int32_t at = clampIndex(s, utf16Index);
    if (at == 0)
        return 0;
    auto* it = iterator(Kind::character);
    // The fallback steps by a whole code point, so it does not stop between the two halves of a
    // surrogate pair.
    if (!it)
        return static_cast<std::size_t>(s.moveIndex32(at, -1));
    // The iterator is reused by later calls on this thread and still refers to earlier text, so
    // setText must come before any query.
    it->setText(s);
    int32_t before = it->preceding(at);
    return before == icu::BreakIterator::DONE ? 0 : static_cast<std::size_t>(before);
}

std::size_t nextGraphemeBoundary(std::string_view text, std::size_t utf16Index) {
    auto s = fromUTF8(text);
    int32_t at = clampIndex(s, utf16Index);
    if (at == s.length())
        return static_cast<std::size_t>(at);
    auto* it = iterator(Kind::character);
    if (!it)
        return static_cast<std::size_t>(s.moveIndex32(at, 1));
    it->setText(s);
    // following() looks strictly past the index. For "e", a combining accent and "x", index 0
    // gives 2, since the accent belongs to the same cluster.
    int32_t after = it->following(at);
    return static_cast<std::size_t>(after == icu::BreakIterator::DONE ? s.length() : after);
}

NSRange wordRange(std::string_view text, std::size_t utf16Index) {
    auto s = fromUTF8(text);
    if (s.isEmpty())
        return {0, 0};
    int32_t at = clampIndex(s, utf16Index);
    // At the end there is no segment ahead, so the last one is used. In "hi there", index 8
    // becomes 7; the end is 8, the start 3, and the result {3, 5}.
    if (at == s.length())
        --at;
    auto* it = iterator(Kind::word);
    if (!it)
        return {0, static_cast<std::size_t>(s.length())};
    it->setText(s);
    // The end is found first and the start by stepping back from it, which also works when the
    // index is itself a boundary. Spaces form segments too: index 2 of "hi there" gives {2, 1}.
    int32_t end = it->following(at);
    int32_t start = it->preceding(end == icu::BreakIterator::DONE ? s.length() : end);
    if (end == icu::BreakIterator::DONE)
        end = s.length();
    if (start == icu::BreakIterator::DONE)
        start = 0;
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)};
}

std::vector<std::string> graphemeClusters(std::string_view text) {
    auto s = fromUTF8(text);
    std::vector<std::string> out;
    auto* it = iterator(Kind::character);
    if (!it) {
        for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
            std::string cluster;
            s.tempSubStringBetween(i, s.moveIndex32(i, 1)).toUTF8String(cluster);
            out.push_back(std::move(cluster));
        }
        return out;
    }
    it->setText(s);
    int32_t start = it->first();
    // Each boundary closes one cluster and opens the next, so the pieces cover the text without
    // gaps; empty text yields an empty list.
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        std::string cluster;
        s.tempSubStringBetween(start, end).toUTF8String(cluster);
        out.push_back(std::move(cluster));
    }
    return out;
}

} // namespace platform::unicode
