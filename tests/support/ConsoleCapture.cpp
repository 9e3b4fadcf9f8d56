/*
 * Installs a console sink that appends lines under a mutex, which snapshot() also takes, and puts
 * the previous sink back at the end.
 */
#include "tests/support/ConsoleCapture.h"

namespace testsupport {

ConsoleCapture::ConsoleCapture() {
    previous_ = platform::setConsoleSink([this](std::string_view line) {
        std::lock_guard lock(mutex_);
        lines.emplace_back(line);
    });
}

ConsoleCapture::~ConsoleCapture() {
    platform::setConsoleSink(previous_);
}

std::vector<std::string> ConsoleCapture::snapshot() const {
    std::lock_guard lock(mutex_);
    return lines;
}

} // namespace testsupport
