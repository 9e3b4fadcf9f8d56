/*
 * Fills the settings from one JSON resource, giving up in stages: no file, unreadable data, or
 * JSON that is not an object each return blank settings. Past those stages every key is judged on
 * its own, so one bad entry does not cost the others. No error reaches the caller, who must be
 * ready for empty strings.
 */
#include "data/AppSettings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/JSONSerialization.h"

const AppSettings& AppSettings::shared() {
    // Initialised once, even with several threads calling; a later change to the file is not seen.
    static const AppSettings settings = load(Bundle::main());
    return settings;
}

AppSettings AppSettings::load(const Bundle& bundle) {
    AppSettings settings;
    auto path = bundle.path("Settings", "json");
    if (!path) {
        platform::consoleLine("Settings.json is missing from " + bundle.resourcePath() +
                              "; mail, store and web-site settings are empty.");
        return settings;
    }
    auto data = platform::dataWithContentsOfFile(*path);
    // A read error is carried on as a failed parse, so the one check below covers reading, parsing
    // and shape.
    auto json = data ? JSONSerialization::jsonObject(*data) : Result<Value>(data.error());
    const Dictionary* object = json ? json.value().asDictionary() : nullptr;
    if (!object) {
        platform::consoleLine(*path + " cannot be used (" +
                              (json ? std::string("not a JSON object") : json.error().localizedDescription) +
                              "); mail, store and web-site settings are empty.");
        return settings;
    }
    auto read = [&](const char* key, std::string& into) {
        auto entry = object->find(key);
        // An empty text counts as present and is taken without a console line; a number is
        // reported as "not a text".
        if (entry != object->end() && entry->second.isString()) {
            into = *entry->second.asString();
            return;
        }
        platform::consoleLine(*path + ": \"" + key + "\" is " +
                              (entry == object->end() ? "missing" : "not a text") + "; it stays empty.");
    };
    read("SupportMailAddress", settings.supportMailAddress);
    read("StoreHost", settings.storeHost);
    read("StoreAppIdentifier", settings.storeAppIdentifier);
    read("StorePageLink", settings.storePageLink);
    read("WebSiteAddress", settings.webSiteAddress);
    return settings;
}
