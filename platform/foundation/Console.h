#pragma once

#include <functional>
#include <string_view>

namespace platform {

// One line on the console (standard output). Tests may install a sink to read what was printed.
void consoleLine(std::string_view line);

using ConsoleSink = std::function<void(std::string_view)>;
// Replaces the sink; an empty sink restores standard output. Returns the previous sink.
ConsoleSink setConsoleSink(ConsoleSink sink);

} // namespace platform
