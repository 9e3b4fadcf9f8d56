#pragma once

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIKeyboardKeys.h"
#include "platform/uikit/UITraitCollection.h"
#include "tests/support/RecordingDeviceServices.h"
#include "tests/support/RecordingGameDevices.h"
#include "tests/support/RecordingNotificationCenter.h"
#include "tests/support/RecordingURLOpener.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSObject;
class UIApplication;
class UIView;
class UIViewController;
class UIWindow;

namespace testsupport {

// Runs the application headless, the way a person would use it: a clean process state per
// instance (the manual clock, a temporary defaults folder, recording device services, the
// chosen device profile and the real resources), then launch, find, tap, type and wait.
// One harness at a time; its destructor puts everything back.
class Harness {
public:
    explicit Harness(const std::string& device = "iphone-13");
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // UIApplicationMain without the run loop: the delegate by its class name, the main
    // interface file, did-finish-launching, the window shown; then whatever is due runs.
    bool launch(const std::string& delegateClassName, std::vector<std::string> arguments = {});

    std::shared_ptr<UIApplication> application() const;
    std::shared_ptr<UIWindow> keyWindow() const;
    // The top-most screen of the key window: through navigation stacks, selected tabs and
    // presented screens.
    std::shared_ptr<UIViewController> topScreen() const;

    // The front-most visible view on screen whose text is `text`: a label's text, a button's
    // title, a text field's text or placeholder; null when none.
    std::shared_ptr<UIView> viewWithText(const std::string& text) const;
    // The object connected to `owner`'s outlet of that name.
    std::shared_ptr<NSObject> outlet(const NSObject& owner, const std::string& name) const;
    template <typename T> std::shared_ptr<T> outlet(const NSObject& owner, const std::string& name) const {
        return std::dynamic_pointer_cast<T>(outlet(owner, name));
    }

    // A finger on the middle of the view: false (and nothing touched) when the point is not
    // the view's, because it is hidden, covered or off screen.
    bool tap(const std::shared_ptr<UIView>& view);
    bool tap(const std::string& text);
    // A finger at a point of the view (its own coordinates), e.g. inside a text field's text;
    // false when the point is not the view's.
    bool tap(const std::shared_ptr<UIView>& view, CGPoint point);
    // Held for `seconds` of run-loop time before lifting.
    bool longPress(const std::shared_ptr<UIView>& view, double seconds);
    // From one window point to another in `steps` moves spread evenly over `seconds` of
    // run-loop time, then the finger lifts there (a quick drag leaves scrolled content moving).
    void drag(CGPoint from, CGPoint to, int steps = 5, double seconds = 0.25);

    // Typing goes to the first responder, one user-perceived character at a time, as a
    // keyboard sends them ("\n" is Return).
    void type(const std::string& text);
    void deleteBackward(int times = 1);
    // A key of the physical keyboard with its modifiers, e.g. `pressKey(Key::Left, {Modifier::Shift})`.
    void pressKey(Key key, KeyModifiers modifiers = {});
    // An input method's composition shown in the focused text field, then its commit (the whole
    // text in one insertion, as input methods deliver it).
    void compose(const std::string& marked);
    void commitComposition(const std::string& text);
    // The system clipboard (in memory while headless; empty at the start of every harness).
    std::optional<std::string> clipboard() const;
    void setClipboard(const std::string& text);

    // The device tilted: one accelerometer reading with `z` across the screen (+1 the screen to
    // the floor, -1 to the ceiling, 0 upright), through the path a sensor's readings take; it
    // stays the reading until the next tilt. Then whatever is due runs.
    void tilt(double z);

    void setAppearance(UIUserInterfaceStyle style);
    // Moves the manual clock, running what falls due on the way; then lays the window out.
    void advance(double seconds);
    // Runs whatever is due now.
    void settle();

    RecordingURLOpener& urlOpener() { return *urlOpener_; }
    RecordingStoreReview& storeReview() { return *storeReview_; }
    RecordingIdleTimer& idleTimer() { return *idleTimer_; }
    RecordingNotificationCenter& notificationCenter() { return *notifications_; }
    RecordingAccelerometer& accelerometer() { return *accelerometer_; }
    RecordingAudioDevice& audio() { return *audio_; }
    RecordingHaptics& haptics() { return *haptics_; }
    // The names of the sounds started so far, in order.
    std::vector<std::string> soundsPlayed() const;
    // The names of the analytics events logged so far, in order.
    std::vector<std::string> loggedEvents() const;
    // Console lines printed since the harness started.
    const std::vector<std::string>& consoleLines() const { return *console_; }
    const std::filesystem::path& defaultsFolder() const { return folder_.path(); }

private:
    std::shared_ptr<RecordingURLOpener> urlOpener_;
    std::shared_ptr<RecordingStoreReview> storeReview_;
    std::shared_ptr<RecordingIdleTimer> idleTimer_;
    std::shared_ptr<RecordingNotificationCenter> notifications_;
    std::shared_ptr<RecordingAccelerometer> accelerometer_;
    std::shared_ptr<RecordingAudioDevice> audio_;
    std::shared_ptr<RecordingHaptics> haptics_;
    std::shared_ptr<std::vector<std::string>> console_;
    // Removed after the destructor has pointed the defaults elsewhere.
    TemporaryFolder folder_;
    int nextTouch_ = 1;
};

// A clean run loop on the manual clock, animations on and reset; for tests of single units
// that need no application.
void resetUserInterfaceState();

} // namespace testsupport
