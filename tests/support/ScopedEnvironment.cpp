/*
 * Copies the variable's old value before changing it; an old value that was unset stays distinct
 * from one that was empty.
 */
#include "tests/support/ScopedEnvironment.h"

#include <cstdlib>

namespace testsupport {

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value)
    : name_(name) {
    if (const char* old = std::getenv(name))
        old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment() {
    old_ ? ::setenv(name_.c_str(), old_->c_str(), 1) : ::unsetenv(name_.c_str());
}

} // namespace testsupport
