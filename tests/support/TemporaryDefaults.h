#pragma once

#include "tests/support/TemporaryFolder.h"

namespace testsupport {

// Starts the standard user defaults empty in a temporary config folder, as a fresh install.
class TemporaryDefaults : public TemporaryFolder {
public:
    TemporaryDefaults();
    ~TemporaryDefaults();
};

} // namespace testsupport
