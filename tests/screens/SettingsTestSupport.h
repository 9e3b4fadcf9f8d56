#pragma once

#include "platform/services/MailHandler.h"
#include "platform/uikit/UIViewController.h"
#include "tests/support/Harness.h"

#include <memory>

namespace testsupport {

// The desktop's answer to whether a mail program is set up.
class StubMailHandler : public MailHandler {
public:
    explicit StubMailHandler(bool present)
        : present_(present) {}
    bool hasMailHandler() const override { return present_; }

private:
    bool present_;
};

// Launches to the home grid and presents `screen` in a navigation controller of its own on the
// top-most screen, the way the screens of the settings area are opened; returns once it shows.
void launchAndPresent(Harness& harness, const std::shared_ptr<UIViewController>& screen);

} // namespace testsupport
