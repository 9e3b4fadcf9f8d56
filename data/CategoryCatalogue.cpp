/*
 * Walks the built-in keys instead of the file's entries, so the tables decide which categories
 * appear and in what order. Entries under other keys stay reachable only through the dictionary.
 */
#include "data/CategoryCatalogue.h"

#include "data/CategoryTables.h"
#include "data/ReadJSONResource.h"

#include <optional>

namespace {

// All or nothing: ["CAT", 5] gives no list, while an empty array gives an empty one and so a
// category without words.
std::optional<std::vector<std::string>> textsOf(const Value& value) {
    const Array* array = value.asArray();
    if (!array)
        return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(array->size());
    for (const auto& element : *array) {
        const std::string* text = element.asString();
        if (!text)
            return std::nullopt;
        texts.push_back(*text);
    }
    return texts;
}

} // namespace

void loadCategoryCatalogue(Dictionary& dictAllAffirmations,
                           std::vector<std::shared_ptr<CategoryDataModel>>& arrAllAffirmations) {
    auto file = readJSONResource("NEW_Zorbello_Categories");
    if (!file)
        return;
    // The dictionary is replaced but the records are appended, so a second call would repeat them.
    dictAllAffirmations = std::move(*file);
    const auto& keys = arrCategoryKeys();
    const auto& descriptions = arrCategoryDescriptions();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto entry = dictAllAffirmations.find(keys[i]);
        // A skipped key leaves no gap: without key 2, the record of key 3 lands at index 2.
        if (entry == dictAllAffirmations.end())
            continue;
        if (auto words = textsOf(entry->second))
            arrAllAffirmations.push_back(
                std::make_shared<CategoryDataModel>(keys[i], std::move(*words), keys[i], descriptions[i]));
    }
}
