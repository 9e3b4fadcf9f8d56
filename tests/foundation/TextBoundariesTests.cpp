#include "platform/foundation/TextBoundaries.h"

#include <gtest/gtest.h>

using namespace platform::unicode;

// "a", a thumbs-up with a skin tone (units 1-5), "e" with a combining acute (5-7), the
// French flag (7-11), "b".
const std::string text = "a👍🏽e\u0301🇫🇷b";

TEST(TextBoundariesTests, CaretStopsAreWholeUserPerceivedCharacters) {
    std::vector<std::size_t> forward{0};
    for (std::size_t at = 0; at < 12;)
        forward.push_back(at = nextGraphemeBoundary(text, at));
    EXPECT_EQ(forward, (std::vector<std::size_t>{0, 1, 5, 7, 11, 12}));
    std::vector<std::size_t> backward{12};
    for (std::size_t at = 12; at > 0;)
        backward.push_back(at = previousGraphemeBoundary(text, at));
    EXPECT_EQ(backward, (std::vector<std::size_t>{12, 11, 7, 5, 1, 0}));
    // From inside a character, the boundaries around it; past the end, the end.
    EXPECT_EQ(nextGraphemeBoundary(text, 2), 5u);
    EXPECT_EQ(previousGraphemeBoundary(text, 3), 1u);
    EXPECT_EQ(nextGraphemeBoundary(text, 99), 12u);
    EXPECT_EQ(previousGraphemeBoundary("", 0), 0u);
    EXPECT_EQ(graphemeClusters(text), (std::vector<std::string>{"a", "👍🏽", "e\u0301", "🇫🇷", "b"}));
}

TEST(TextBoundariesTests, AWordIsTheRunUnderTheIndex) {
    const std::string words = "hello, big world";
    EXPECT_EQ(wordRange(words, 0), (NSRange{0, 5}));
    EXPECT_EQ(wordRange(words, 3), (NSRange{0, 5}));
    EXPECT_EQ(wordRange(words, 5), (NSRange{5, 1})); // the comma
    EXPECT_EQ(wordRange(words, 8), (NSRange{7, 3}));
    EXPECT_EQ(wordRange(words, 16), (NSRange{11, 5})); // at the end: the last word
    EXPECT_EQ(wordRange("", 0), (NSRange{0, 0}));
}
