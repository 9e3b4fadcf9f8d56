/*
 * Checks the text functions on UTF-8 strings: lower-casing, canonical comparison, counting and
 * replacing. Positions and lengths are given in UTF-16 units, not bytes or visible characters, so
 * the tests lean on characters for which the three differ.
 */
#include "platform/foundation/Unicode.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace platform::unicode;

TEST(Unicode, LowerCasingIsTheDefaultMappingInEveryLocale) {
    // A Turkish locale must not change the mapping of I.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the text behind the returned pointer, so the name is
    // copied before the locale changes.
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "tr_TR.UTF-8");
    EXPECT_EQ(lowercased("LION"), "lion");
    EXPECT_EQ(lowercased("İstanbul"), "i\u0307stanbul");
    EXPECT_EQ(lowercased("ÉCOLE"), "école");
    EXPECT_EQ(lowercased("ΟΔΟΣ"), "οδος") << "a final sigma takes its final form";
    EXPECT_EQ(lowercased("TOYS 🧸"), "toys 🧸");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Unicode, CanonicalEquivalenceIgnoresHowAccentsAreComposed) {
    EXPECT_TRUE(canonicallyEquivalent("caf\u00e9", "cafe\u0301"));
    EXPECT_TRUE(canonicallyEquivalent("\u1e69", "s\u0323\u0307")) << "combining marks in canonical order";
    // The same two marks in the other order: the dot below sorts before the dot above, so both
    // sides become equal once ordered.
    EXPECT_TRUE(canonicallyEquivalent("s\u0307\u0323", "s\u0323\u0307"));
    EXPECT_FALSE(canonicallyEquivalent("cafe", "caf\u00e9"));
    EXPECT_FALSE(canonicallyEquivalent("Lion", "lion"));
    EXPECT_FALSE(canonicallyEquivalent("\ufb01", "fi")) << "compatibility forms are not canonical";
}

TEST(Unicode, CountsUserPerceivedCharactersAndUTF16Units) {
    struct Case {
        const char* text;
        std::size_t graphemes;
        std::size_t utf16;
    };
    // The family is four emoji of two units each plus three joiners, 11 units but one character.
    // The two flags are four regional indicators of two units each, 8 units and two characters.
    const Case cases[] = {
        {"", 0, 0},
        {"DOG", 3, 3},
        {"cafe\u0301", 4, 5},
        {"🦁", 1, 2},
        {"👨‍👩‍👧‍👦", 1, 11},
        {"🇫🇷🇩🇪", 2, 8},
        {"\r\n", 1, 2},
        {"\xff", 1, 1}, // a broken byte reads as one U+FFFD
    };
    for (const auto& c : cases) {
        EXPECT_EQ(graphemeCount(c.text), c.graphemes) << c.text;
        EXPECT_EQ(utf16Length(c.text), c.utf16) << c.text;
    }
}

TEST(Unicode, ReplacesARangeGivenInUTF16Units) {
    struct Case {
        const char* text;
        NSRange range;
        const char* replacement;
        const char* expected;
    };
    // The lion fills units 0 and 1 and the blank unit 2, so the word after it starts at 3.
    const Case cases[] = {
        {"", {0, 0}, "A", "A"},
        {"LION", {4, 0}, "S", "LIONS"},
        {"LION", {1, 2}, "", "LN"},
        {"🦁 lion", {0, 2}, "🐯", "🐯 lion"},
        {"🦁 lion", {3, 4}, "cub", "🦁 cub"},
        {"é", {0, 1}, "e", "e"},
    };
    for (const auto& c : cases) {
        auto result = replacingCharacters(c.text, c.range, c.replacement);
        ASSERT_TRUE(result.ok()) << c.text;
        EXPECT_EQ(result.value(), c.expected);
    }
}

TEST(Unicode, ARangeOutOfBoundsOrSplittingASurrogatePairIsReported) {
    // The text has four units. {5, 0} starts past the end and {2, 3} ends at 5; {SIZE_MAX, 2}
    // would wrap to 1 if its parts were simply added. The last three cut the lion between units 0
    // and 1.
    const NSRange bad[] = {{5, 0}, {2, 3}, {0, SIZE_MAX}, {SIZE_MAX, 2}, {1, 0}, {0, 1}, {1, 2}};
    for (auto range : bad) {
        auto result = replacingCharacters("🦁ab", range, "x");
        ASSERT_FALSE(result.ok()) << range.location << "," << range.length;
        EXPECT_FALSE(result.error().localizedDescription.empty());
    }
}
