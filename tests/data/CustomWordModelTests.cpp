/*
 * Exercises the player's own word list as it travels through user defaults: saved as compact JSON
 * data, read back into new records, and cleaned of empty words. Tests either save through the API
 * and look at the stored bytes, or plant bytes and look at what a load returns. Reading is strict,
 * so one bad element makes the whole list read as empty, but neither reading nor cleaning
 * overwrites data that cannot be decoded. Each test gets its own temporary defaults.
 */
#include "data/CustomWordModel.h"

#include "platform/foundation/UserDefaults.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryDefaults.h"

#include <gtest/gtest.h>

using testsupport::ConsoleCapture;
using testsupport::TemporaryDefaults;

namespace {

Data bytes(std::string_view text) {
    return Data(text.begin(), text.end());
}
std::string text(const Data& data) {
    return std::string(data.begin(), data.end());
}

// Goes around the loader to see the raw bytes. Nothing is returned when the key is absent or holds
// a value that is not data.
std::optional<std::string> storedText() {
    auto data = UserDefaults::standard().data(userSavedWordsKey);
    return data ? std::optional(text(*data)) : std::nullopt;
}

// An absent text becomes a record without a word, which is distinct from a record whose word is
// empty.
WordList words(std::initializer_list<std::optional<std::string>> list) {
    WordList result;
    for (const auto& w : list)
        result.push_back(std::make_shared<WordModel>(w));
    return result;
}

std::vector<std::optional<std::string>> textsOf(const WordList& list) {
    std::vector<std::optional<std::string>> result;
    for (const auto& w : list)
        result.push_back(w->word);
    return result;
}

class CustomWordStoreTest : public ::testing::Test {
protected:
    TemporaryDefaults defaults;
};

} // namespace

// An absent word is written as {} and not as null, while an empty word keeps its member.
// Characters outside ASCII are written as they are, without escapes.
TEST_F(CustomWordStoreTest, SavingWritesCompactJSONDataAnAbsentWordAsAnEmptyObject) {
    saveUserSavedWords(words({"CAT", "", std::nullopt, "SNOW \"MAN\"", "CRÈME"}));

    auto stored = UserDefaults::standard().object(userSavedWordsKey);
    ASSERT_TRUE(stored && stored->isData()) << "stored as a data value";
    EXPECT_EQ(storedText(), R"([{"word":"CAT"},{"word":""},{},{"word":"SNOW \"MAN\""},{"word":"CRÈME"}])");
}

TEST_F(CustomWordStoreTest, WordsReadBackInOrderWithAbsentAndEmptyKeptApart) {
    saveUserSavedWords(words({"CAT", "", std::nullopt, "  ", "CRÈME"}));

    EXPECT_EQ(textsOf(loadUserSavedWords()),
              (std::vector<std::optional<std::string>>{"CAT", "", std::nullopt, "  ", "CRÈME"}));
}

TEST_F(CustomWordStoreTest, SavedWordsSurviveARestart) {
    saveUserSavedWords(words({"DOG", "FROG"}));
    // Stands for the restart: the words have to come back through a new standard instance.
    UserDefaults::resetStandard();

    EXPECT_EQ(textsOf(loadUserSavedWords()), (std::vector<std::optional<std::string>>{"DOG", "FROG"}));
}

TEST_F(CustomWordStoreTest, EachLoadGivesTheReaderRecordsOfItsOwn) {
    saveUserSavedWords(words({"DOG"}));
    auto first = loadUserSavedWords();
    auto second = loadUserSavedWords();

    // The list holds shared pointers, so a change here would show in `second` if the loads shared
    // records. The stored list is also untouched until something saves.
    first[0]->word = "CAT";

    EXPECT_EQ(second[0]->word, "DOG");
    EXPECT_EQ(textsOf(loadUserSavedWords()), (std::vector<std::optional<std::string>>{"DOG"}));
}

TEST_F(CustomWordStoreTest, TheReadingRulesOfTheStoredElements) {
    struct Case {
        const char* stored;
        std::vector<std::optional<std::string>> expected;
    };
    // Null and a missing member both read as no word, and members of other names are ignored. Such
    // elements still take their place in the list, so four elements give four records.
    const std::vector<Case> cases{
        {R"([])", {}},
        {R"([{"word":null},{},{"word":"A","other":3},{"other":"B"}])",
         {std::nullopt, std::nullopt, "A", std::nullopt}},
        {"[\n  { \"word\" : \"SPACED\" }\n]", {"SPACED"}},
    };
    for (const auto& c : cases) {
        UserDefaults::standard().set(bytes(c.stored), userSavedWordsKey);
        EXPECT_EQ(textsOf(loadUserSavedWords()), c.expected) << c.stored;
    }
}

TEST_F(CustomWordStoreTest, UndecodableDataReadsAsNoWordsAndStaysUntilTheNextSave) {
    // An object in place of the list, a non-object element, words that are a number or an array, a
    // bare text, a truncated list, no bytes, and bytes that are not UTF-8.
    for (const char* stored : {R"({"word":"A"})", R"([{"word":"A"},3])", R"([{"word":5}])",
                               R"([{"word":["A"]}])", R"(["A"])", R"([{"word":"A"})", "", "\xFF\xFE"}) {
        UserDefaults::standard().set(bytes(stored), userSavedWordsKey);
        ConsoleCapture console;

        EXPECT_TRUE(loadUserSavedWords().empty()) << stored;
        // Reading must not repair or erase the data; only the save after the loop replaces it.
        EXPECT_EQ(storedText(), stored) << "left untouched";
        EXPECT_EQ(console.lines.size(), 1u) << stored;
    }
    saveUserSavedWords(words({"NEW"}));
    EXPECT_EQ(storedText(), R"([{"word":"NEW"}])");
}

// A value of another type counts as nothing stored, so unlike undecodable data it prints no line,
// even when its content looks like a word list.
TEST_F(CustomWordStoreTest, NothingStoredOrAValueThatIsNoDataMeansNoWords) {
    ConsoleCapture console;
    EXPECT_TRUE(loadUserSavedWords().empty());

    UserDefaults::standard().set(Value(R"([{"word":"A"}])"), userSavedWordsKey);
    EXPECT_TRUE(loadUserSavedWords().empty());
    UserDefaults::standard().set(Value(Array{Dictionary{{"word", "A"}}}), userSavedWordsKey);
    EXPECT_TRUE(loadUserSavedWords().empty());
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(CustomWordStoreTest, AnEmptyListIsStoredAsAnEmptyArray) {
    saveUserSavedWords({});
    EXPECT_EQ(storedText(), "[]");
}

TEST_F(CustomWordStoreTest, AListThatCannotBeEncodedLeavesTheStoredListAsItWas) {
    saveUserSavedWords(words({"KEEP"}));
    ConsoleCapture console;

    // The byte 0xC3 opens a two-byte UTF-8 sequence that never ends, so this word cannot be
    // encoded. The save is all or nothing: "OK" is not stored either.
    saveUserSavedWords(words({"OK", std::string("BAD\xC3")}));

    EXPECT_EQ(storedText(), R"([{"word":"KEEP"}])");
    EXPECT_EQ(console.lines.size(), 1u);
}

// Empty means absent or of zero length. A single blank is a word and stays.
TEST_F(CustomWordStoreTest, RemovingEmptyWordsKeepsTheOthersInOrderBlanksIncluded) {
    saveUserSavedWords(words({"CAT", "", "DOG", std::nullopt, " "}));

    removeEmptyCustomWords();

    EXPECT_EQ(storedText(), R"([{"word":"CAT"},{"word":"DOG"},{"word":" "}])");
}

TEST_F(CustomWordStoreTest, RemovingEmptyWordsStoresAReadableListAndLeavesAnUnreadableOneAlone) {
    removeEmptyCustomWords();
    EXPECT_EQ(storedText(), "[]") << "an absent key becomes an empty array";

    UserDefaults::standard().set(bytes(R"([{"word":"A"},{"word":"B"}])"), userSavedWordsKey);
    removeEmptyCustomWords();
    EXPECT_EQ(storedText(), R"([{"word":"A"},{"word":"B"}])");

    // A load of these gives an empty list, so storing its filtered result would wipe the good
    // words. The cleaning has to tell "no words" from "not readable" and leave the second alone.
    for (const char* stored :
         {"not json", R"([{"word":"A"},{"word":"B"},3])", R"([{"word":"A"},{"word":7}])"}) {
        UserDefaults::standard().set(bytes(stored), userSavedWordsKey);
        ConsoleCapture console;
        removeEmptyCustomWords();
        EXPECT_EQ(storedText(), stored) << "one damaged entry must not cost the user every word";
        EXPECT_EQ(console.lines.size(), 1u) << stored;
    }

    // Text that spells out a valid list is still not data, so it is neither converted nor replaced
    // by an empty array.
    const Value text(R"([{"word":"A"}])");
    UserDefaults::standard().set(text, userSavedWordsKey);
    removeEmptyCustomWords();
    EXPECT_EQ(UserDefaults::standard().object(userSavedWordsKey), text) << "a value that is no data stays";
}
