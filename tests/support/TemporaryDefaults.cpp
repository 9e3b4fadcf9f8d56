/*
 * Points the user defaults at a temporary folder, which the base class makes beforehand and
 * removes after the last synchronize.
 */
#include "tests/support/TemporaryDefaults.h"

#include "platform/foundation/UserDefaults.h"

namespace testsupport {

TemporaryDefaults::TemporaryDefaults() {
    UserDefaults::setConfigHome(path());
    UserDefaults::resetStandard();
}

TemporaryDefaults::~TemporaryDefaults() {
    UserDefaults::standard().synchronize();
}

} // namespace testsupport
