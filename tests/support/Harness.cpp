/*
 * Runs the app inside a test without a real device, clock or user data. The constructor resets the
 * shared user interface state, points settings and data at a temporary folder and puts recorders
 * in place of the system services; the destructor takes this apart in a careful order. In between,
 * tests launch the app, find views by text or outlet, and send touches and keys through the window
 * and the first responder. Most actions end by settling the run loop, so a test sees their results
 * at once. All of this state is process-wide, so one harness may live at a time.
 */
#include "tests/support/Harness.h"

#include "game/SoundManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextBoundaries.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/FontSetup.h"
#include "platform/services/AccelerometerSource.h"
#include "platform/services/Analytics.h"
#include "platform/services/DataFolder.h"
#include "platform/services/IIOAccelerometer.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/KeyboardAvoidance.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPasteboard.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIViewAnimator.h"
#include "platform/uikit/UIWindow.h"
#include "ui/QXKeyboardManager.h"
#include "ui/ScreenHelpers.h"
// The harness sets up fontconfig, whose process-wide caches the leak checker must leave alone.
#include "tests/support/LeakSuppressions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace testsupport {

// Runs at both ends of a harness, so a test neither inherits nor leaves behind state. The run loop
// is reset first, which keeps work left from before out of the steps below.
void resetUserInterfaceState() {
    RunLoop::main().reset();
    RunLoop::main().adoptCurrentThreadAsMain();
    // A new clock, so that time advanced by one test does not carry over into the next.
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    UIViewAnimator::shared().reset();
    UIView::setAnimationsEnabled(true);
    UITraitCollection::setSystemStyle(UIUserInterfaceStyle::light);
    UIScreen::main()->setInterfaceOrientation(UIInterfaceOrientation::portrait);
    UIKeyboard::reset();
    UIPasteboard::general()->setStore({});
    // Shared styling and settings that a launch changes.
    UIBarButtonItem::appearance()->setTitleTextAttributes(std::nullopt, UIControl::normal);
    UIBarButtonItem::appearance()->setTitleTextAttributes(std::nullopt, UIControl::highlighted);
    UITextField::appearance() = UITextField::Appearance{};
    KeyboardAvoidance::shared().setEnabled(false);
    KeyboardAvoidance::shared().setEnableAutoToolbar(true);
    QXKeyboardManager::shared()->setDelegate({});
}

namespace {
// Where the shared defaults point between harnesses, so that no test ever reads or writes the
// user's own settings; removed when the test program exits.
const std::filesystem::path& idleFolder() {
    // NOTE: never destroyed, so that the exit handler still finds it.
    static const auto* folder = [] {
        // The process id keeps test programs that run side by side out of each other's folder.
        auto* f = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("zb-harness-" + std::to_string(::getpid()) + "-idle"));
        std::filesystem::create_directories(*f);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(idleFolder(), ignored);
        });
        return f;
    }();
    return *folder;
}

// What a user would read on the view: an empty field shows its placeholder, and other kinds of
// view count as having no text.
std::string textOf(const UIView& view) {
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        return label->text().value_or("");
    if (auto* button = dynamic_cast<const UIButton*>(&view))
        return button->currentTitle().value_or("");
    if (auto* field = dynamic_cast<const UITextField*>(&view)) {
        std::string text = field->text().value_or("");
        return text.empty() ? field->placeholder().value_or("") : text;
    }
    if (auto* textView = dynamic_cast<const UITextView*>(&view))
        return textView->text();
    return {};
}

// Looks at this view alone. The search below covers the ancestors by not descending into a view
// that is not shown. UIKit likewise gives no touches to views with an alpha below 0.01.
bool shown(const UIView& view) {
    return !view.isHidden() && view.alpha() >= 0.01;
}

// Front-most first: later subviews before earlier ones, children before their parent.
std::shared_ptr<UIView> findText(const std::shared_ptr<UIView>& view, const std::string& text) {
    if (!shown(*view))
        return nullptr;
    const auto& subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if (auto found = findText(*it, text))
            return found;
    if (textOf(*view) != text)
        return nullptr;
    // A button's own title label stands for the button.
    if (auto sup = view->superview(); sup && dynamic_cast<UIButton*>(sup.get()) && textOf(*sup) == text)
        return sup;
    return view;
}

// Where a finger on the middle of the view lands in its window; none when the view would not
// get the touch, because it is hidden, covered or off screen.
struct Finger {
    std::shared_ptr<UIWindow> window;
    CGPoint point;
};
std::optional<Finger> fingerOn(const std::shared_ptr<UIView>& view) {
    auto window = view ? view->window() : nullptr;
    if (!window)
        return std::nullopt;
    // Layout comes first, because bounds and hit testing would otherwise use positions from before
    // the latest change.
    window->layoutTree();
    CGRect b = view->bounds();
    CGPoint p = view->convertPoint({b.midX(), b.midY()}, nullptr);
    // The hit may be the view or something inside it, such as a button's label. Anything else
    // means that another view lies on top.
    auto hit = window->hitTest(p, nullptr);
    if (!hit || !hit->isDescendant(*view))
        return std::nullopt;
    return Finger{window, p};
}
} // namespace

namespace {
// The renderer's own font set-up, as the program runs it at start: the bundle's fonts with
// fontconfig and in the font-name registry. Once per process; its files stay registered.
void setUpBundledFonts() {
    // The initializer of a function-local static runs once, however many harnesses are made.
    static const bool done = [] {
        platform::render::registerFonts(std::filesystem::path(Bundle::main().resourcePath()) / "fonts");
        return true;
    }();
    (void)done;
}
} // namespace

Harness::Harness(const std::string& device)
    : urlOpener_(std::make_shared<RecordingURLOpener>())
    , storeReview_(std::make_shared<RecordingStoreReview>())
    , idleTimer_(std::make_shared<RecordingIdleTimer>())
    , notifications_(std::make_shared<RecordingNotificationCenter>())
    , accelerometer_(std::make_shared<RecordingAccelerometer>())
    , audio_(std::make_shared<RecordingAudioDevice>())
    , haptics_(std::make_shared<RecordingHaptics>())
    , console_(std::make_shared<std::vector<std::string>>()) {
    // Old state goes before anything new is installed, so that nothing left over reaches this
    // test's recorders.
    resetUserInterfaceState();
    setUpBundledFonts();
    // An unknown name fails the test but does not stop the constructor; the profile selected
    // before stays in force.
    if (const DeviceProfile* profile = DeviceProfile::named(device))
        DeviceProfile::select(*profile);
    else
        ADD_FAILURE() << "no device profile named \"" << device << "\"";
    UIDevice::current()->setOrientation(UIDeviceOrientation::portrait);
    UIApplication::shared()->reset();
    // Both folders are set before the standard defaults are reset, so that the defaults start over
    // from this harness's empty folder.
    UserDefaults::setConfigHome(folder_.path());
    // The backend clients write their event log and caches here, never into the user's data folder.
    DataFolder::setDataHome(folder_ / "data");
    UserDefaults::resetStandard();
    URLOpener::setShared(urlOpener_);
    StoreReview::setShared(storeReview_);
    IdleTimer::setShared(idleTimer_);
    UNUserNotificationCenter::setCurrent(notifications_);
    AccelerometerSources::install({accelerometer_});
    AudioDevice::setShared(audio_);
    HapticEngine::setShared(haptics_);
    // Dropped so that no player made for an earlier audio device is carried into this test.
    SoundManager::shared().playerBeeping.reset();
    SoundManager::shared().player.reset();
    // The sink shares ownership of the list instead of capturing the harness, so the list lives as
    // long as the sink does.
    platform::setConsoleSink([lines = console_](std::string_view line) { lines->emplace_back(line); });
}

Harness::~Harness() {
    // Comes first, so that no query is still running while the shared state below is taken apart.
    notifications_->waitForQueries();
    // Ending the edit now lets its handlers run while the windows and recorders are still there.
    if (auto responder = UIResponder::currentFirstResponder())
        responder->resignFirstResponder();
    QXKeyboardManager::shared()->removeKeyboardObservers();
    // The screens leave their windows as they would on screen, so that one a test left running
    // (a game with its repeating clock and its tilt handler, which both hold the screen) stops
    // them and is freed.
    for (const auto& window : UIApplication::shared()->windows())
        window->setRootViewController(nullptr);
    UIApplication::shared()->reset();
    resetUserInterfaceState();
    // Pending settings are written before the folder changes, so that they land in this harness's
    // folder and not in the idle one. The analytics flush below comes before the data folder moves
    // for the same reason.
    UserDefaults::flushStandard();
    UserDefaults::setConfigHome(idleFolder());
    Analytics::shared().flush();
    DataFolder::setDataHome(idleFolder() / "data");
    UserDefaults::resetStandard();
    URLOpener::setShared(nullptr);
    StoreReview::setShared(nullptr);
    IdleTimer::setShared(nullptr);
    UNUserNotificationCenter::setCurrent(nullptr);
    // The players hold the recording device's voices.
    SoundManager::shared().playerBeeping.reset();
    // Both players go before the audio device is taken away.
    SoundManager::shared().player.reset();
    AccelerometerSources::install({std::make_shared<IIOAccelerometer>()});
    AudioDevice::setShared(nullptr);
    HapticEngine::setShared(nullptr);
    platform::setConsoleSink({});
    DeviceProfile::select(DeviceProfile::defaultProfile());
}

// Starts the app as from a command line: one argument "-x" gives a count of 2 and an array of
// three entries, the last one null. The array points into the strings, so the program name is
// inserted before any pointer is taken, and the pointers are good only until this returns.
bool Harness::launch(const std::string& delegateClassName, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "zorbello");
    std::vector<char*> argv;
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    bool launched =
        UIApplication::shared()->launch(delegateClassName, static_cast<int>(arguments.size()), argv.data());
    // Runs what the launch queued, so that the first screen is ready for the test.
    settle();
    return launched;
}

std::shared_ptr<UIApplication> Harness::application() const {
    return UIApplication::shared();
}

std::shared_ptr<UIWindow> Harness::keyWindow() const {
    return UIApplication::shared()->keyWindow();
}

std::shared_ptr<UIViewController> Harness::topScreen() const {
    auto window = keyWindow();
    return window ? topViewController(window->rootViewController()) : nullptr;
}

// Returns the front-most match in the key window, or null when there is no window or no visible
// view with exactly this text.
std::shared_ptr<UIView> Harness::viewWithText(const std::string& text) const {
    auto window = keyWindow();
    if (!window)
        return nullptr;
    window->layoutTree();
    return findText(window, text);
}

// Looks the outlet up by name in the owner's class information. An unknown name, or an outlet
// without a getter, gives null.
std::shared_ptr<NSObject> Harness::outlet(const NSObject& owner, const std::string& name) const {
    const ClassInfo::Outlet* found = owner.classInfo().findOutlet(name);
    return found && found->get ? found->get(owner) : nullptr;
}

// Goes through the window's hit testing instead of calling the view's action, so a covered, hidden
// or off-screen view returns false and gets no touch. Both touch events come at the same point
// with no time between them.
bool Harness::tap(const std::shared_ptr<UIView>& view) {
    auto finger = fingerOn(view);
    if (!finger)
        return false;
    // Each gesture takes a new id, so that the window cannot mix it up with an earlier touch.
    int id = nextTouch_++;
    finger->window->touchBegan(id, finger->point);
    finger->window->touchEnded(id, finger->point);
    settle();
    return true;
}

bool Harness::tap(const std::string& text) {
    return tap(viewWithText(text));
}

// Here the point is in the view's own coordinates. The rule is the same as for a tap on the
// middle: the touch must land on the view or inside it.
bool Harness::tap(const std::shared_ptr<UIView>& view, CGPoint point) {
    auto window = view ? view->window() : nullptr;
    if (!window)
        return false;
    window->layoutTree();
    CGPoint p = view->convertPoint(point, nullptr);
    auto hit = window->hitTest(p, nullptr);
    if (!hit || !hit->isDescendant(*view))
        return false;
    int id = nextTouch_++;
    window->touchBegan(id, p);
    window->touchEnded(id, p);
    settle();
    return true;
}

// The clock moves while the finger is down, so timers that wait for a long press can fire. The
// finger is lifted where it first landed, even if the view has moved since.
bool Harness::longPress(const std::shared_ptr<UIView>& view, double seconds) {
    auto finger = fingerOn(view);
    if (!finger)
        return false;
    int id = nextTouch_++;
    finger->window->touchBegan(id, finger->point);
    advance(seconds);
    finger->window->touchEnded(id, finger->point);
    settle();
    return true;
}

// Moves in equal steps and reaches the end point before lifting: from x 0 to 100 in 4 steps gives
// 25, 50, 75 and 100. With 1 second the clock advances 0.25 s before each move; with 0 it stands
// still. There is no hit check, so the drag may start anywhere in the key window.
void Harness::drag(CGPoint from, CGPoint to, int steps, double seconds) {
    auto window = keyWindow();
    if (!window)
        return;
    int id = nextTouch_++;
    window->touchBegan(id, from);
    for (int i = 1; i <= steps; ++i) {
        if (seconds > 0)
            RunLoop::main().advance(seconds / steps);
        double t = static_cast<double>(i) / steps;
        window->touchMoved(id, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    window->touchEnded(id, to);
    settle();
}

// Splits the text by grapheme cluster, so an emoji made of several code points arrives as one
// insertion, as from a keyboard.
void Harness::type(const std::string& text) {
    for (const auto& c : platform::unicode::graphemeClusters(text)) {
        // Looked up again for each character, because typing may move the focus. Without a
        // responder the character is dropped.
        if (auto responder = UIResponder::currentFirstResponder())
            responder->insertText(c);
        settle();
    }
}

void Harness::deleteBackward(int times) {
    for (int i = 0; i < times; ++i) {
        if (auto responder = UIResponder::currentFirstResponder())
            responder->deleteBackward();
        settle();
    }
}

void Harness::pressKey(Key key, KeyModifiers modifiers) {
    if (auto responder = UIResponder::currentFirstResponder())
        responder->pressKey(key, modifiers);
    settle();
}

// Marked text is the unfinished part of an input method's composition. Only a focused text field
// receives it here; with any other responder nothing is set.
void Harness::compose(const std::string& marked) {
    if (auto field = std::dynamic_pointer_cast<UITextField>(UIResponder::currentFirstResponder()))
        field->setMarkedText(marked);
    settle();
}

void Harness::commitComposition(const std::string& text) {
    if (auto responder = UIResponder::currentFirstResponder()) {
        // A text field ends its composition before the final text goes in; other responders just
        // get the text.
        if (auto field = std::dynamic_pointer_cast<UITextField>(responder))
            field->unmarkText();
        responder->insertText(text);
    }
    settle();
}

std::optional<std::string> Harness::clipboard() const {
    return UIPasteboard::general()->string();
}

void Harness::setClipboard(const std::string& text) {
    UIPasteboard::general()->setString(text);
}

void Harness::tilt(double z) {
    accelerometer_->tilt(z);
    // Lets handlers that the new reading queued on the main loop run before the test looks.
    settle();
}

std::vector<std::string> Harness::soundsPlayed() const {
    std::vector<std::string> names;
    for (const auto& sound : audio_->played)
        names.push_back(sound.name);
    return names;
}

std::vector<std::string> Harness::loggedEvents() const {
    // The names are read from the log file, so events still held in memory have to be written
    // first.
    Analytics::shared().flush();
    std::vector<std::string> names;
    std::ifstream log(Analytics::shared().eventLogPath());
    for (std::string line; std::getline(log, line);) {
        // The log holds one JSON object per line. Lines that do not parse, are no object or have
        // no string as name are skipped, and a missing log gives an empty list.
        auto event = JSONSerialization::jsonObject(line);
        if (!event || !event.value().isDictionary())
            continue;
        const auto& fields = *event.value().asDictionary();
        auto name = fields.find("name");
        if (name != fields.end() && name->second.isString())
            names.push_back(*name->second.asString());
    }
    return names;
}

void Harness::setAppearance(UIUserInterfaceStyle style) {
    UIApplication::shared()->setAppearance(style);
    settle();
}

// Moves the manual clock, which runs the timers that fall due, then lays out once. Unlike
// settling, it does not drain the loop after the layout.
void Harness::advance(double seconds) {
    RunLoop::main().advance(seconds);
    if (auto window = keyWindow())
        window->layoutTree();
}

void Harness::settle() {
    RunLoop::main().drain();
    // The window is asked for after the first drain, because the work just run may have changed
    // it. Layout can queue more work, which the second drain runs.
    if (auto window = keyWindow())
        window->layoutTree();
    RunLoop::main().drain();
}

} // namespace testsupport
