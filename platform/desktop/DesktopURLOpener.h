#pragma once

#include "platform/services/URLOpener.h"

#include <string>
#include <vector>

// Links go to the desktop's opener (`xdg-open`), started with an argument vector and never
// through a shell. Only web links and mail addresses leave the application, and the
// application's own settings address ("app-settings:" and an application id), which opens the
// desktop settings' page of that application where the desktop has one (GNOME's applications
// panel).
class DesktopURLOpener : public URLOpener {
public:
    // Both programs are looked up on PATH.
    explicit DesktopURLOpener(std::string program = "xdg-open",
                              std::string settingsProgram = "gnome-control-center")
        : program_(std::move(program))
        , settingsProgram_(std::move(settingsProgram)) {}

    bool canOpen(const URL& url) const override;
    bool open(const URL& url) override;

private:
    bool canOpenSettings(const URL& url) const;
    bool spawn(const std::vector<std::string>& arguments);

    std::string program_;
    std::string settingsProgram_;
};
