#pragma once

#include "platform/foundation/RunLoop.h"

#include <memory>

namespace testsupport {

// The main run loop on a manual clock, clean before and after.
class ManualMainLoop {
public:
    ManualMainLoop();
    ~ManualMainLoop();
    ManualMainLoop(const ManualMainLoop&) = delete;
    ManualMainLoop& operator=(const ManualMainLoop&) = delete;

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
};

} // namespace testsupport
