/*
 * Tests the repair that runs on a stored word list holding entries the editor cannot take. The
 * salvage returns the usable words, stores them in place of the old list and appends the old value
 * unchanged to a set-aside list under a second key, printing one line. A good list passes through
 * with no write and no output. Parameterized cases cover the kinds of damage; the two limit tests
 * cover the entry count and repeated salvages.
 */
#include "data/CustomWordSalvage.h"

#include "platform/foundation/UserDefaults.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryDefaults.h"

#include <gtest/gtest.h>

using testsupport::ConsoleCapture;
using testsupport::TemporaryDefaults;

namespace {

Value jsonData(const std::string& text) {
    return Value(Data(text.begin(), text.end()));
}

std::vector<std::string> textsOf(const WordList& list) {
    std::vector<std::string> result;
    for (const auto& w : list)
        result.push_back(w->word.value_or("<none>"));
    return result;
}

// For a count of 2 this gives [{"word":"w0"},{"word":"w1"}]; the number in each word reveals which
// end of the list was cut.
std::string manyWords(int count) {
    std::string json = "[";
    for (int i = 0; i < count; ++i)
        json += std::string(i ? "," : "") + "{\"word\":\"w" + std::to_string(i) + "\"}";
    return json + "]";
}

// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct SalvageCase {
    const char* name;
    Value stored;
    std::vector<std::string> usable;
};

class CustomWordSalvage : public ::testing::TestWithParam<SalvageCase> {
protected:
    TemporaryDefaults defaults;
};

} // namespace

TEST_P(CustomWordSalvage, TheEditorGetsWhatItCanShowAndTheRestIsKeptAside) {
    const SalvageCase& c = GetParam();
    UserDefaults::standard().set(c.stored, userSavedWordsKey);
    ConsoleCapture console;

    EXPECT_EQ(textsOf(salvageUserSavedWords()), c.usable);

    // The strict loader is used here to prove that the rewritten list is valid again.
    EXPECT_EQ(textsOf(loadUserSavedWords()), c.usable) << "the usable list replaces the stored one";
    auto aside = UserDefaults::standard().array(userSavedWordsSetAsideKey);
    ASSERT_TRUE(aside);
    // The original value is kept whole, usable words included, and not just the rejected entries.
    EXPECT_EQ(*aside, Array{c.stored}) << "the stored value is kept as it was";
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_NE(console.lines[0].find(userSavedWordsSetAsideKey), std::string::npos);
}

// In "nonTexts" the bare 7, the number and the array are dropped, while the null stays as a record
// without a word. In "overLongWords" 14 letters pass and 15 do not; the flags pass although each
// is two code points, so the limit counts visible characters.
INSTANTIATE_TEST_SUITE_P(
    BadLists, CustomWordSalvage,
    ::testing::Values(
        SalvageCase{"notJSON", jsonData("{\"word\":"), {}},
        SalvageCase{"anObject", jsonData(R"({"word":"cat"})"), {}},
        SalvageCase{"notData", Value(std::string("cat")), {}},
        SalvageCase{"nonTexts",
                    jsonData(R"([{"word":"cat"},7,{"word":12},{"word":null},{"word":["x"]},{"word":"dog"}])"),
                    {"cat", "<none>", "dog"}},
        SalvageCase{
            "overLongWords",
            jsonData(
                R"([{"word":"ABCDEFGHIJKLMN"},{"word":"ABCDEFGHIJKLMNO"},{"word":"🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵"}])"),
            {"ABCDEFGHIJKLMN", "🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomWordSalvageLimits, MoreThanTwoHundredEntriesOpenWithTheFirstTwoHundred) {
    TemporaryDefaults defaults;
    const Value stored = jsonData(manyWords(250));
    UserDefaults::standard().set(stored, userSavedWordsKey);
    ConsoleCapture console;
    WordList usable = salvageUserSavedWords();
    ASSERT_EQ(usable.size(), mostCustomWords);
    EXPECT_EQ(usable.front()->word, "w0");
    // Counting starts at w0, so the 200th and last kept word is w199; the other 50 survive only in
    // the set-aside value.
    EXPECT_EQ(usable.back()->word, "w199");
    EXPECT_EQ(*UserDefaults::standard().array(userSavedWordsSetAsideKey), Array{stored});
}

TEST(CustomWordSalvageLimits, AGoodListIsLeftAloneAndEachBadOneIsKept) {
    TemporaryDefaults defaults;
    ConsoleCapture console;
    EXPECT_TRUE(salvageUserSavedWords().empty()) << "nothing stored";
    // Exactly 200 entries is still within the limit, so nothing may be rewritten or set aside.
    const Value good = jsonData(manyWords(200));
    UserDefaults::standard().set(good, userSavedWordsKey);
    EXPECT_EQ(salvageUserSavedWords().size(), 200u);
    EXPECT_EQ(UserDefaults::standard().object(userSavedWordsKey), good);
    EXPECT_FALSE(UserDefaults::standard().object(userSavedWordsSetAsideKey));
    EXPECT_TRUE(console.lines.empty());

    // Two bad lists in turn, and a set-aside value that is not a list yet: nothing is lost.
    UserDefaults::standard().set(Value(std::string("older")), userSavedWordsSetAsideKey);
    UserDefaults::standard().set(jsonData("[1]"), userSavedWordsKey);
    salvageUserSavedWords();
    UserDefaults::standard().set(jsonData("nope"), userSavedWordsKey);
    salvageUserSavedWords();
    // The old single value becomes the first element, and each salvage appends after it, so the
    // order is oldest first.
    EXPECT_EQ(*UserDefaults::standard().array(userSavedWordsSetAsideKey),
              (Array{Value(std::string("older")), jsonData("[1]"), jsonData("nope")}));
    // One line for each of the two bad lists; the good list before them added none.
    EXPECT_EQ(console.lines.size(), 2u);
}
