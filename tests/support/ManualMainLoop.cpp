/*
 * Clears the main run loop before installing the manual clock, and again on destruction.
 */
#include "tests/support/ManualMainLoop.h"

namespace testsupport {

ManualMainLoop::ManualMainLoop() {
    RunLoop::main().reset();
    RunLoop::main().setClock(clock);
}

ManualMainLoop::~ManualMainLoop() {
    RunLoop::main().reset();
}

} // namespace testsupport
