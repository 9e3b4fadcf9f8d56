/*
 * Finds a JSON resource in the main bundle, reads it and parses it, giving up with an empty
 * optional at the first step that fails.
 */
#include "data/ReadJSONResource.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/JSONSerialization.h"

std::optional<Dictionary> readJSONResource(const std::string& name) {
    auto path = Bundle::main().path(name, "json");
    if (!path)
        return std::nullopt;
    platform::consoleLine(*path);
    auto data = platform::dataWithContentsOfFile(*path);
    if (!data)
        return std::nullopt;
    auto json = JSONSerialization::jsonObject(*data, JSONSerialization::mutableLeaves);
    if (!json)
        return std::nullopt;
    // Nothing reads the parsed value afterwards, so its dictionary can be given away.
    if (auto* object = json.value().asDictionary())
        return std::move(*object);
    return std::nullopt;
}
