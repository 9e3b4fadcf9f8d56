/*
 * Gives the editor a list within its limits, whatever is stored. A fully usable list is returned
 * without writing anything. Otherwise the stored value is added to a set-aside list and the usable
 * entries take its place, so the next call finds a list it can return directly.
 */
#include "data/CustomWordSalvage.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/Unicode.h"
#include "platform/foundation/UserDefaults.h"

#include <string>

namespace {

struct Salvage {
    WordList usable;
    std::size_t leftOut = 0;
    // Kept apart from the count, which stays 0 when there are no entries to go through and would
    // then look like an intact list.
    bool notAList = false;
};

// The entry as the editor could have made it, or none.
std::shared_ptr<WordModel> usableEntry(const Value& element) {
    auto word = WordModel::decoded(element);
    if (!word)
        return nullptr;
    // Counts visible characters, not bytes; a word exactly at the limit passes, and so does an
    // entry without a word.
    if (word.value().word && platform::unicode::graphemeCount(*word.value().word) > mostCustomWordCharacters)
        return nullptr;
    return std::make_shared<WordModel>(std::move(word).value());
}

Salvage salvage(const Value& stored) {
    Salvage result;
    const Data* data = stored.asData();
    auto json = data ? JSONSerialization::jsonObject(*data) : Result<Value>(NSError{"not data"});
    const Array* elements = json ? json.value().asArray() : nullptr;
    if (!elements) {
        result.notAList = true;
        return result;
    }
    for (const auto& element : *elements) {
        auto entry = usableEntry(element);
        // A bad entry uses up no place. Were the limit 3, five entries with a bad second one would
        // keep the first, third and fourth and count 2 left out.
        if (entry && result.usable.size() < mostCustomWords)
            result.usable.push_back(std::move(entry));
        else
            ++result.leftOut;
    }
    return result;
}

} // namespace

WordList salvageUserSavedWords() {
    auto stored = UserDefaults::standard().object(userSavedWordsKey);
    if (!stored)
        return {};
    Salvage found = salvage(*stored);
    if (!found.notAList && found.leftOut == 0)
        return std::move(found.usable);

    Array setAside;
    if (auto earlier = UserDefaults::standard().object(userSavedWordsSetAsideKey))
        setAside = earlier->isArray() ? *earlier->asArray() : Array{*earlier};
    setAside.push_back(*stored);
    // Stored before the usable list overwrites the original, so the original is under the second
    // key by the time it leaves the first.
    UserDefaults::standard().set(Value(std::move(setAside)), userSavedWordsSetAsideKey);
    saveUserSavedWords(found.usable);
    const std::string fault =
        found.notAList ? std::string("are not a list of words")
                       : "hold " + std::to_string(found.leftOut) + " entries the editor cannot show";
    platform::consoleLine("The saved custom words " + fault + "; they are kept as they were under \"" +
                          userSavedWordsSetAsideKey + "\" and the editor opens with the " +
                          std::to_string(found.usable.size()) + " it can use.");
    return std::move(found.usable);
}
