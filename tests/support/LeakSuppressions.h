#pragma once

#include "tests/support/LeakSuppressionList.h"

// The leak checker of a sanitizer build reads the library caches to leave alone from this hook.
// NOTE: include this from exactly one source file of a test program: it defines the hook.
extern "C" const char* __lsan_default_suppressions() {
    return testsupport::leakSuppressionList;
}
