#pragma once

#include "platform/services/MailHandler.h"

#include <string>

namespace platform::desktop {

// Asks the desktop (`xdg-mime query default x-scheme-handler/mailto`, an argument vector, no
// shell) whether a program takes mailto: links.
class DesktopMailHandler : public MailHandler {
public:
    explicit DesktopMailHandler(std::string program = "xdg-mime")
        : program_(std::move(program)) {}
    bool hasMailHandler() const override;

private:
    std::string program_;
};

} // namespace platform::desktop
