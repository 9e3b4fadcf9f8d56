#pragma once

#include "platform/uikit/UIViewController.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingDeviceServices.h"

#include <memory>

namespace testsupport {

// Launches to the home grid and presents `screen` in a navigation controller of its own on the
// top-most screen, the way the screens of the settings area are opened; returns once it shows.
void launchAndPresent(Harness& harness, const std::shared_ptr<UIViewController>& screen);

} // namespace testsupport
