#pragma once

#include "platform/foundation/URL.h"

#include <optional>
#include <string>

// The absolute address a reference in a page points to, read against the page's address the
// way browsers read links and image sources; nothing when the result is not an address.
std::optional<URL> resolveReference(const URL& base, const std::string& reference);
