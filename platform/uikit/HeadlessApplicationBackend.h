#pragma once

#include "platform/uikit/ApplicationBackend.h"

// Runs the application with no window: the run loop turns until the process is asked to
// stop (SIGINT or SIGTERM), after which the application terminates normally.
class HeadlessApplicationBackend : public ApplicationBackend {
public:
    std::string name() const override { return "headless"; }
    bool start(UIApplication& application, int argc, char** argv) override;
    int run(UIApplication& application) override;
};
