#pragma once

#include "data/CustomWordModel.h"

#include <cstddef>

// The editor's bounds on the user's own list.
inline constexpr std::size_t mostCustomWords = 200;
inline constexpr std::size_t mostCustomWordCharacters = 14;

// Where a stored list the editor cannot show whole is kept, unchanged: an array of every such
// value, the latest last.
inline constexpr const char* userSavedWordsSetAsideKey = "userSavedWordsSetAside";

// The stored list as the editor can show it. A list within the editor's bounds is returned as
// stored and nothing is written. Otherwise (a value that is not a list of words, entries that are
// not word objects or whose "word" is not a text, words longer than 14 characters, more than 200
// entries) the stored value is first appended, as it was, under userSavedWordsSetAsideKey; then
// the entries the editor could have made itself (text of at most 14 characters, or no text), the
// first 200 of them in their order, replace the stored list, with one console line.
WordList salvageUserSavedWords();
