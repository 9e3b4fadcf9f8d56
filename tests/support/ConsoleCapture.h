#pragma once

#include "platform/foundation/Console.h"

#include <mutex>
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

    // Read directly once every thread that prints has been waited for; while another thread may
    // still print, read through snapshot().
    std::vector<std::string> lines;

    // A copy of the lines so far, safe while other threads print.
    std::vector<std::string> snapshot() const;

private:
    mutable std::mutex mutex_;
    platform::ConsoleSink previous_;
};

} // namespace testsupport
