#pragma once

#include "platform/uikit/UIApplicationDelegate.h"

// Stands in while the program has no "AppDelegate" class of its own: shows the main interface
// file's window when it has one, else an empty window of the device profile.
class PlaceholderAppDelegate : public UIApplicationDelegate {
    ZB_OBJECT(PlaceholderAppDelegate)
public:
    PlaceholderAppDelegate() = default;
    bool didFinishLaunchingWithOptions(UIApplication& application, const LaunchOptions& options) override;
};
