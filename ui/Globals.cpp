/*
 * Gives shared access to platform singletons and bundle facts. The version is derived from the
 * information dictionary, which is in turn read from the main bundle, so asking for it first
 * initialises the others.
 */
#include "ui/Globals.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"

UserDefaults& userDefaults() {
    static UserDefaults& defaults = UserDefaults::standard();
    return defaults;
}

DispatchQueue& mainQueue() {
    static DispatchQueue& queue = DispatchQueue::main();
    return queue;
}

Bundle& mainBundle() {
    static Bundle& bundle = Bundle::main();
    return bundle;
}

const std::optional<Dictionary>& infoDictionary() {
    static const std::optional<Dictionary> info = mainBundle().infoDictionary();
    return info;
}

// Keeps two cases apart: no dictionary gives an absent value, a dictionary without the key gives
// an empty string.
const std::optional<std::string>& appVersion() {
    static const std::optional<std::string> version =
        infoDictionary() ? std::optional(stringValue("CFBundleShortVersionString", *infoDictionary()))
                         : std::nullopt;
    return version;
}

std::string stringValue(const std::string& key, const Dictionary& dictionary) {
    auto entry = dictionary.find(key);
    return entry == dictionary.end() ? std::string() : entry->second.description();
}
