/*
 * Turns the user's word list into JSON data and back, and keeps it in the user defaults. Reading
 * distinguishes nothing stored, which is an empty list, from a value that cannot be read, which is
 * an error. loadUserSavedWords() folds both into an empty list, while removeEmptyCustomWords()
 * relies on the difference to avoid overwriting data it could not read.
 */
#include "data/CustomWordModel.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

Value WordModel::encoded() const {
    Dictionary object;
    // Only an absent word omits the key; an empty one is written as {"word": ""}, so the two stay
    // distinct after a reload.
    if (word)
        object.emplace(CodingKeys::word, *word);
    return object;
}

Result<WordModel> WordModel::decoded(const Value& value) {
    const Dictionary* object = value.asDictionary();
    if (!object)
        return NSError{"a saved word is not an object"};
    auto member = object->find(std::string(CodingKeys::word));
    if (member == object->end() || member->second.isNull())
        return WordModel();
    if (const std::string* text = member->second.asString())
        return WordModel(*text);
    return NSError{"a saved word's \"word\" is neither a text nor null"};
}

Result<Data> encodeWordList(const WordList& words) {
    Array elements;
    elements.reserve(words.size());
    for (const auto& word : words)
        elements.push_back(word ? word->encoded() : Value(Dictionary{}));
    return JSONSerialization::data(Value(std::move(elements)));
}

Result<WordList> decodeWordList(const Data& data) {
    auto json = JSONSerialization::jsonObject(data);
    if (!json)
        return json.error();
    const Array* elements = json.value().asArray();
    if (!elements)
        return NSError{"the saved words are not a JSON array"};
    WordList words;
    words.reserve(elements->size());
    for (const auto& element : *elements) {
        auto word = WordModel::decoded(element);
        // One bad element fails the whole list: [{"word": "CAT"}, 5] gives an error, not a list of
        // one.
        if (!word)
            return word.error();
        words.push_back(std::make_shared<WordModel>(std::move(word).value()));
    }
    return words;
}

namespace {

// The stored list; an error when the stored value cannot be read.
Result<WordList> readUserSavedWords() {
    // Asked first because data() alone could not tell a missing value from one of another type.
    auto stored = UserDefaults::standard().object(userSavedWordsKey);
    if (!stored)
        return WordList{};
    auto data = UserDefaults::standard().data(userSavedWordsKey);
    if (!data)
        return NSError{"the saved words are not a data value"};
    auto words = decodeWordList(*data);
    if (!words)
        platform::consoleLine(std::string("The saved custom words cannot be read (") +
                              words.error().localizedDescription +
                              "); they count as none until the list is saved again.");
    return words;
}

} // namespace

WordList loadUserSavedWords() {
    auto words = readUserSavedWords();
    return words ? std::move(words).value() : WordList{};
}

void saveUserSavedWords(const WordList& words) {
    auto data = encodeWordList(words);
    // Encoding comes before any write, so a failure leaves the earlier list stored.
    if (!data) {
        platform::consoleLine("The custom words were not saved: " + data.error().localizedDescription);
        return;
    }
    UserDefaults::standard().set(std::move(data).value(), userSavedWordsKey);
}

void removeEmptyCustomWords() {
    auto words = readUserSavedWords();
    // A list that cannot be read is kept for a later version or a repair, not replaced by none.
    if (!words)
        return;
    // The order of the tests matters, as each guards the next dereference. Of null, absent, "", "
    // " and "CAT", the last two remain.
    std::erase_if(words.value(), [](const auto& w) { return !w || !w->word || w->word->empty(); });
    // Writes even if nothing was dropped; with nothing stored before, an empty list is stored now.
    saveUserSavedWords(words.value());
}
