#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// The environment setting that gives a program the tests start (the game, a tool) the same
// library caches to leave alone as the tests' own leak check, so that its leak check, in a
// sanitizer build, reports only our own leaks. The list is written into `folder`. Other
// settings already in LSAN_OPTIONS are kept.
std::string childLeakCheckSetting(const std::filesystem::path& folder);

} // namespace testsupport
