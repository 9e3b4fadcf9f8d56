/*
 * Builds the deck for a game and picks words from it at random. Category words do not repeat until
 * the whole deck has been answered, while custom words are drawn freely. The caller keeps the list
 * of answers, which doubles as the record of used words.
 */
#include "game/WordPicker.h"

#include "data/CategoryDataModel.h"
#include "data/CustomWordModel.h"
#include "platform/foundation/Unicode.h"

#include <algorithm>
#include <random>

RandomIndex systemRandomIndex() {
    // count must be at least 1, as count - 1 would wrap round at 0; pickNextWord returns early for
    // an empty deck.
    return [](std::size_t count) {
        static std::random_device device;
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(device);
    };
}

std::vector<std::string> buildDeck(bool isCustomWord, const std::shared_ptr<CategoryDataModel>& categoryObj) {
    if (!isCustomWord)
        return categoryObj ? categoryObj->arrAffirmations : std::vector<std::string>{};
    std::vector<std::string> deck;
    for (const auto& saved : loadUserSavedWords())
        if (saved && saved->word && !saved->word->empty())
            deck.push_back(*saved->word);
    return deck;
}

namespace {
bool isASCII(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

// Expects texts that are lowercased already; differences of case are not handled here.
bool sameWord(const std::string& lowerA, const std::string& lowerB) {
    if (lowerA == lowerB)
        return true;
    // Plain ASCII texts are canonically equivalent only when equal; the rest asks ICU.
    if (isASCII(lowerA) && isASCII(lowerB))
        return false;
    return platform::unicode::canonicallyEquivalent(lowerA, lowerB);
}

std::string pickNextWord(const std::vector<std::string>& arrWords,
                         std::vector<std::shared_ptr<Question>>& arrQuestions, bool isCustomWord,
                         const RandomIndex& randomIndex) {
    if (arrWords.empty())
        return "";
    if (isCustomWord)
        return arrWords[randomIndex(arrWords.size())];
    std::vector<std::string> used;
    for (const auto& answer : arrQuestions)
        used.push_back(platform::unicode::lowercased(answer ? answer->question.value_or("") : ""));
    // Pointers into arrWords, which does not change during the call, so no text is copied.
    std::vector<const std::string*> candidates;
    for (const auto& word : arrWords) {
        std::string lower = platform::unicode::lowercased(word);
        bool isUsed =
            std::any_of(used.begin(), used.end(), [&](const std::string& u) { return sameWord(u, lower); });
        if (!isUsed)
            candidates.push_back(&word);
    }
    // With A and B both answered no candidate is left: the answers are cleared and both words are
    // open again, so B may follow itself.
    if (candidates.empty()) {
        arrQuestions.clear();
        for (const auto& word : arrWords)
            candidates.push_back(&word);
    }
    return *candidates[randomIndex(candidates.size())];
}
