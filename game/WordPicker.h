#pragma once

#include "game/Question.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CategoryDataModel;

// A uniformly drawn index below a count (the count is at least 1).
using RandomIndex = std::function<std::size_t(std::size_t count)>;
// The system's random source, unseeded.
RandomIndex systemRandomIndex();

// The deck of a game: the category's words as stored (duplicates kept; none without a
// category), or the texts of the user's saved words in saved order without the missing or
// empty ones.
std::vector<std::string> buildDeck(bool isCustomWord, const std::shared_ptr<CategoryDataModel>& categoryObj);

// The next word. The user's own words: any entry, repeats allowed. A category: an entry not
// among the answered words of `arrQuestions` (compared without regard to case), and when
// none is left the memory is cleared and every entry is a candidate again. An empty deck
// gives the empty text.
std::string pickNextWord(const std::vector<std::string>& arrWords,
                         std::vector<std::shared_ptr<Question>>& arrQuestions, bool isCustomWord,
                         const RandomIndex& randomIndex);

// Whether two words are the same word: equal lower-cased texts under canonical equivalence.
bool sameWord(const std::string& lowerA, const std::string& lowerB);
