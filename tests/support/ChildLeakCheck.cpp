/*
 * Writes the suppression list and returns the LSAN_OPTIONS setting that names it.
 */
#include "tests/support/ChildLeakCheck.h"

#include "tests/support/LeakSuppressionList.h"

#include <cstdlib>
#include <fstream>

namespace testsupport {

std::string childLeakCheckSetting(const std::filesystem::path& folder) {
    const auto list = folder / "leak-suppressions.txt";
    std::ofstream(list) << leakSuppressionList;
    const char* given = std::getenv("LSAN_OPTIONS");
    // Options are joined with colons: verbosity=1 becomes verbosity=1:suppressions=... An unset or
    // empty variable adds no colon.
    const std::string before = given && *given ? std::string(given) + ":" : "";
    return "LSAN_OPTIONS=" + before + "suppressions=" + list.string();
}

} // namespace testsupport
