#pragma once

#include <functional>
#include <memory>
#include <string>

class UIApplication;

// What runs the application once it has launched: the desktop registers a window backend;
// without one the headless backend runs the run loop with no window.
class ApplicationBackend {
public:
    virtual ~ApplicationBackend() = default;
    virtual std::string name() const = 0;
    // Before the launch: open the window, install waiter and waker on the run loop.
    virtual bool start(UIApplication& application, int argc, char** argv) = 0;
    // Runs until the application quits; returns the exit status.
    virtual int run(UIApplication& application) = 0;

    using Factory = std::function<std::unique_ptr<ApplicationBackend>()>;
    // The last registration wins; returns true so it can initialise a static.
    static bool registerBackend(const std::string& name, Factory factory);
    // The registered backend, or the headless one.
    static std::unique_ptr<ApplicationBackend> make();
    static std::unique_ptr<ApplicationBackend> makeHeadless();
};
