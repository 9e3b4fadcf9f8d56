#pragma once

#include "platform/foundation/Value.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The parsed form of an interface file: JSON with comments, members kept in file order (the
// order in which properties are set).
namespace platform::nib {

using Json = nlohmann::ordered_json;

struct ParsedFile {
    std::optional<Json> json;
    std::string error; // why json is empty
};

ParsedFile parseInterfaceText(const std::string& text);
ParsedFile readInterfaceFile(const std::string& path);
Value toValue(const Json& json);

} // namespace platform::nib
