#pragma once

#include <cstdint>
#include <string>

// Minutes and seconds of a count of seconds, "%02d:%02d"; whole hours are dropped (3600 gives
// "00:00").
std::string clockText(std::int64_t seconds);
