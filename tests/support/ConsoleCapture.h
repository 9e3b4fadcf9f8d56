#pragma once

#include "platform/foundation/Console.h"

#include <string>
#include <vector>

namespace testsupport {

// Collects the console lines printed while it lives.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<std::string> lines;

private:
    platform::ConsoleSink previous_;
};

} // namespace testsupport
