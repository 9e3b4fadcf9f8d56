#pragma once

#include "platform/services/URLOpener.h"

#include <string>

// Links go to the desktop's opener (`xdg-open`), started with an argument vector and never
// through a shell. Only web links and mail addresses leave the application.
class DesktopURLOpener : public URLOpener {
public:
    // `program` is looked up on PATH.
    explicit DesktopURLOpener(std::string program = "xdg-open")
        : program_(std::move(program)) {}

    bool canOpen(const URL& url) const override;
    bool open(const URL& url) override;

private:
    std::string program_;
};
