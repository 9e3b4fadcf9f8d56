#include "data/CategoryDataModel.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* key;
    const char* name;
};

class CategoryNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CategoryNameTest, MarkersAreRemovedEverywhereAndOnlyTheEndsAreTrimmed) {
    const auto& c = GetParam();
    CategoryDataModel model(c.key, {}, c.key, "");
    EXPECT_EQ(model.categoryName, c.name);
    EXPECT_EQ(model.categoryImage, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CategoryNameTest,
    ::testing::Values(NameCase{"ALL (Unlocked)", "ALL"}, NameCase{"ANIMALS (Locked)", "ANIMALS"},
                      NameCase{"ANIMALS", "ANIMALS"},
                      // A marker in the middle goes, the blanks on both sides of it stay.
                      NameCase{"RED (Locked) ITEMS", "RED  ITEMS"},
                      NameCase{"(Locked)A(Unlocked)B(Locked)", "AB"},
                      // "(Unlocked)" goes first, so a "(Locked)" inside one leaves a new "(Unlocked)".
                      NameCase{"X (Un(Locked)locked)", "X (Unlocked)"},
                      // Removal is case-sensitive.
                      NameCase{"TOYS (locked)", "TOYS (locked)"}, NameCase{" \t\n FOOD \r\n", "FOOD"},
                      // Unicode blanks and line breaks count as white space; inner ones stay.
                      NameCase{"\u00A0KIDS\u3000MOVIES\u2028", "KIDS\u3000MOVIES"}, NameCase{"(Locked)", ""},
                      NameCase{"", ""}));

TEST(CategoryDataModel, KeepsWordsAndDescriptionUnchangedAndDerivesTheImageFromItsOwnArgument) {
    CategoryDataModel model("CANDY (Locked)", {"TAFFY", "", "TAFFY", " GUM "}, " candy-art (Locked) ",
                            " Sweet. ");
    EXPECT_EQ(model.categoryName, "CANDY");
    EXPECT_EQ(model.categoryImage, "candy-art");
    EXPECT_EQ(model.arrAffirmations, (std::vector<std::string>{"TAFFY", "", "TAFFY", " GUM "}));
    EXPECT_EQ(model.description, " Sweet. ");
}

} // namespace
