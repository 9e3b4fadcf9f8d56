#include "tests/support/ConsoleCapture.h"

namespace testsupport {

ConsoleCapture::ConsoleCapture() {
    previous_ = platform::setConsoleSink([this](std::string_view line) { lines.emplace_back(line); });
}

ConsoleCapture::~ConsoleCapture() {
    platform::setConsoleSink(previous_);
}

} // namespace testsupport
