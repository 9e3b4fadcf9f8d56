/*
 * Pins the built-in category tables: the exact keys, their order, and the description text at each
 * index. The two tables are joined by position alone, so inserting or moving an entry in one
 * requires the same change in the other.
 */
#include "data/CategoryTables.h"

#include <gtest/gtest.h>

TEST(CategoryTables, TwentyKeysInDisplayOrderWithAParallelDescription) {
    const std::vector<std::string> expected{
        "ALL (Unlocked)",        "ANIMALS (Locked)",     "FOOD (Locked)",           "TOYS (Locked)",
        "ACT IT OUT (Locked)",   "RED ITEMS (Locked)",   "WATER ANIMALS (Locked)",  "BACKYARD (Locked)",
        "GREEN ITEMS (Locked)",  "SPORTS (Locked)",      "RANDOM (Locked)",         "COMMON (Locked)",
        "HOUSE ITEMS (Locked)",  "LETTER A (Locked)",    "BLUE ITEMS (Locked)",     "LETTER B (Locked)",
        "SCHOOL ITEMS (Locked)", "KIDS MOVIES (Locked)", "CARTOON PEOPLE (Locked)", "CANDY (Locked)"};
    EXPECT_EQ(arrCategoryKeys(), expected);
    EXPECT_EQ(arrCategoryDescriptions().size(), arrCategoryKeys().size());
    // Both calls must yield the same object, so a reference taken from one stays comparable with
    // the next.
    EXPECT_EQ(&arrCategoryKeys(), &arrCategoryKeys());
}

TEST(CategoryTables, ColourAndLetterCategoriesShareTheirTexts) {
    // Indexes follow the key table: 5, 8 and 14 are the red, green and blue items, 13 and 15 the
    // letters A and B.
    const auto& d = arrCategoryDescriptions();
    EXPECT_EQ(d[5], "How many items can you guess that all have the same color in common.");
    EXPECT_EQ(d[8], d[5]);
    EXPECT_EQ(d[14], d[5]);
    EXPECT_EQ(d[13], "How many items can you guess that all have the same letter in common.");
    EXPECT_EQ(d[15], d[13]);
}

TEST(CategoryTables, TrailingBlanksArePartOfTheTexts) {
    const auto& d = arrCategoryDescriptions();
    for (std::size_t i = 0; i < d.size(); ++i) {
        // These five texts end in exactly one blank; trimming them would break the test.
        bool trailingBlank = i == 4 || i == 6 || i == 12 || i == 17 || i == 19;
        EXPECT_EQ(d[i].ends_with(' '), trailingBlank) << "entry " << i;
        EXPECT_FALSE(d[i].ends_with("  ")) << "entry " << i;
    }
    EXPECT_EQ(d[4], "Time for an acting perform. Get your friends to guess without using any words. ");
    EXPECT_EQ(
        d[19],
        "Perfect for all of the sweet tooths out there. Enjoy guessing all kinds of delicious treats. ");
}
