#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One word of the user's own list; `word` is absent or empty for a row not typed yet.
class WordModel {
public:
    struct CodingKeys {
        static constexpr std::string_view word = "word";
    };

    WordModel() = default;
    explicit WordModel(std::optional<std::string> word)
        : word(std::move(word)) {}

    // {"word": text}, or {} when the word is absent.
    Value encoded() const;
    // An object whose "word" is a text, null or missing; anything else is an error.
    static Result<WordModel> decoded(const Value& value);

    std::optional<std::string> word;
};

using WordList = std::vector<std::shared_ptr<WordModel>>;

// The user's own words live whole under this user-defaults key, as compact UTF-8 JSON data.
inline constexpr const char* userSavedWordsKey = "userSavedWords";

// The stored form of a list, and back; decoding fails on data of another shape.
Result<Data> encodeWordList(const WordList& words);
Result<WordList> decodeWordList(const Data& data);

// The stored list in stored order; empty when nothing (or no data value) is stored or the data
// cannot be decoded, which is then left as it is until the next save.
WordList loadUserSavedWords();
// Replaces the stored list; when the list cannot be encoded nothing is stored.
void saveUserSavedWords(const WordList& words);
// Drops the words that are absent or empty (blanks stay) and stores the rest; a stored value
// that cannot be read is left as it is.
void removeEmptyCustomWords();
