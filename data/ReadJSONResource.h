#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

// The top-level JSON object of the main bundle's resource "<name>.json". Prints the file's path
// on the console before reading it; nothing (and no further message) when the file cannot be
// read or parsed or holds no object, nothing and no message at all when there is no such resource.
std::optional<Dictionary> readJSONResource(const std::string& name);
