#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Standard base64 with padding (RFC 4648).
std::string base64Encode(const Data& data);
// Nothing when the text is not canonical padded base64.
std::optional<Data> base64Decode(std::string_view text);

} // namespace platform
