#pragma once

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SDLEventTranslator.h"
#include "platform/desktop/SDLGameControllers.h"
#include "platform/desktop/SDLIdleTimer.h"
#include "platform/desktop/SDLKeyboardAccelerometer.h"
#include "platform/desktop/ShortcutSocket.h"
#include "platform/uikit/ApplicationBackend.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform::desktop {

// The application on a desktop: an SDL window of the device profile, input turned into
// touches and text, and a run loop that sleeps in SDL's event wait until input, a timer or
// posted work wakes it. Arguments: "--scale <zoom>" (or "--scale=<zoom>") sets the window's zoom.
class SDLBackend : public ApplicationBackend {
public:
    SDLBackend() = default;
    ~SDLBackend() override;

    std::string name() const override { return "sdl"; }
    bool start(UIApplication& application, int argc, char** argv) override;
    int run(UIApplication& application) override;

    // Handles every SDL event waiting, then draws a frame when something changed; false once
    // the application was asked to quit. The run loop's waiter calls it; tests call it directly.
    bool pumpEvents();
    // Closes the window and SDL (run() does it when the loop stops).
    void shutDown();

    DesktopWindow* window() const { return window_.get(); }

    // The zoom from the arguments; nothing when not given or not a positive number.
    static std::optional<double> zoomFromArguments(int argc, char** argv);

private:
    void wait(std::optional<double> timeout);
    void quit();
    // The accelerometer sources, haptics and sound of the desktop.
    void installDeviceServices();
    void removeDeviceServices();
    void startShortcutSocket(UIApplication& application);

    UIApplication* application_ = nullptr;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<SDLEventTranslator> translator_;
    std::shared_ptr<SDLIdleTimer> idleTimer_;
    // Game controllers: a motion sensor for the accelerometer, rumble for haptic taps.
    std::shared_ptr<SDLGameControllers> controllers_;
    // The arrow keys as a tilt, for machines without a motion sensor.
    std::shared_ptr<SDLKeyboardAccelerometer> arrowKeys_;
    std::unique_ptr<ShortcutSocket> shortcutSocket_;
    std::uint32_t wakeEvent_ = 0;
    bool quitting_ = false;
};

} // namespace platform::desktop
