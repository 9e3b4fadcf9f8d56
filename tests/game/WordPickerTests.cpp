/*
 * These tests check how the next word is chosen and how the deck it comes from is built. For a
 * category, pickNextWord draws among the words not yet in the memory of answered questions, and
 * clears that memory once no such word is left. For the user's own words it draws from the whole
 * deck and ignores the memory. It never adds to the memory, so the caller has to record each
 * answer between picks.
 */
#include "game/WordPicker.h"

#include "data/CategoryDataModel.h"
#include "data/CustomWordModel.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// Deterministic draws for repeatable tests.
RandomIndex seeded(unsigned seed) {
    // The engine is shared, so copies of the returned function continue one sequence instead of
    // each restarting it.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](std::size_t count) {
        // Gives an index from 0 to count - 1. The count must be at least 1, because 0 - 1 wraps
        // round to the largest size_t.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(*engine);
    };
}

void answer(std::vector<std::shared_ptr<Question>>& memory, const std::string& word) {
    memory.push_back(std::make_shared<Question>(word, true));
}

} // namespace

TEST(WordPicker, ACategoryShowsEveryWordOnceBeforeAnyRepeats) {
    const std::vector<std::string> deck = {"CAT", "DOG", "COW", "HEN", "PIG"};
    // The rule must hold for any draw, so several seeds are tried and no particular word is
    // expected.
    for (unsigned seed = 0; seed < 20; ++seed) {
        auto random = seeded(seed);
        std::vector<std::shared_ptr<Question>> memory;
        std::set<std::string> seen;
        for (std::size_t i = 0; i < deck.size(); ++i) {
            std::string word = pickNextWord(deck, memory, false, random);
            // insert reports false in second when the word is already in the set, which means a
            // repeat.
            EXPECT_TRUE(seen.insert(word).second) << word << " came twice, seed " << seed;
            answer(memory, word);
        }
        // Exhausted: the memory is cleared and any word may come, the last one included.
        std::string next = pickNextWord(deck, memory, false, random);
        EXPECT_TRUE(memory.empty());
        EXPECT_TRUE(seen.count(next));
    }
}

TEST(WordPicker, WordsAreTheSameWhateverTheirCase) {
    // The capital here is one composed character, while the answer below uses a plain e followed
    // by a combining accent. They match only if the comparison evens out both case and Unicode
    // form.
    const std::vector<std::string> deck = {"Kite", "kite", "ÉCOLE"};
    std::vector<std::shared_ptr<Question>> memory;
    answer(memory, "KITE");
    answer(memory, "e\u0301cole"); // decomposed, lower case
    // Neither "Kite" nor "kite" is fresh, nor the composed capital: the memory clears.
    auto random = seeded(1);
    std::string word = pickNextWord(deck, memory, false, random);
    EXPECT_TRUE(memory.empty());
    EXPECT_NE(std::find(deck.begin(), deck.end(), word), deck.end());
    // With one of them answered only the other word is a candidate.
    answer(memory, "kite");
    // The one answer rules out both "Kite" and "kite". Nothing is recorded in the loop, so the
    // same single candidate remains for all ten picks.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pickNextWord(deck, memory, false, random), "ÉCOLE");
    EXPECT_EQ(memory.size(), 1u);
}

TEST(WordPicker, AnAbsentAnswerCountsAsTheEmptyWord) {
    const std::vector<std::string> deck = {"", "SUN"};
    // The missing text matches the "" in the deck, leaving "SUN" as the only candidate. The false
    // flag makes no difference: a question counts as used whatever its result.
    std::vector<std::shared_ptr<Question>> memory{std::make_shared<Question>(std::nullopt, false)};
    auto random = seeded(2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pickNextWord(deck, memory, false, random), "SUN");
}

TEST(WordPicker, EmptyDecksGiveTheEmptyTextAndLeaveTheMemory) {
    std::vector<std::shared_ptr<Question>> memory;
    answer(memory, "X");
    auto random = seeded(3);
    // An empty deck has no fresh word either, but it must not be taken for an exhausted one, which
    // would clear the memory.
    EXPECT_EQ(pickNextWord({}, memory, false, random), "");
    EXPECT_EQ(pickNextWord({}, memory, true, random), "");
    EXPECT_EQ(memory.size(), 1u);
}

TEST(WordPicker, TheUsersOwnWordsRepeatFreelyAndNeverTouchTheMemory) {
    const std::vector<std::string> deck = {"A", "B"};
    std::vector<std::shared_ptr<Question>> memory;
    // Both words are already answered, a state in which a category pick would clear the memory.
    answer(memory, "A");
    answer(memory, "B");
    auto random = seeded(4);
    std::multiset<std::string> picks;
    for (int i = 0; i < 40; ++i)
        picks.insert(pickNextWord(deck, memory, true, random));
    EXPECT_EQ(memory.size(), 2u);
    // Over 40 draws each word must come at least six times, so neither is held back for having
    // been answered.
    EXPECT_GT(picks.count("A"), 5u);
    EXPECT_GT(picks.count("B"), 5u);
}

TEST(WordDeck, ACategoryGivesItsWordsAsStoredAndTheUsersListOnlyItsTexts) {
    auto category = std::make_shared<CategoryDataModel>(
        "ANIMALS (Locked)", std::vector<std::string>{"CAT", "CAT", "dog"}, "ANIMALS", "Animals");
    // Duplicates, letter case and order are all kept.
    EXPECT_EQ(buildDeck(false, category), (std::vector<std::string>{"CAT", "CAT", "dog"}));
    EXPECT_TRUE(buildDeck(false, nullptr).empty());

    testsupport::Harness harness; // a clean defaults folder
    // Entries with no text or an empty one are left out of the deck, and the rest keep their
    // order.
    saveUserSavedWords({std::make_shared<WordModel>("Kite"), std::make_shared<WordModel>(std::nullopt),
                        std::make_shared<WordModel>(""), std::make_shared<WordModel>("Boat")});
    // A custom game ignores the category.
    EXPECT_EQ(buildDeck(true, category), (std::vector<std::string>{"Kite", "Boat"}));
}
