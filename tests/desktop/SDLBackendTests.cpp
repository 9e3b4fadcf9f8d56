/*
 * Runs the desktop backend against a small UIKit scene and checks both directions: SDL events that
 * become touches, keys, text and application callbacks, and view changes that become window
 * pixels, sizes and screen saver state. Tests push events into SDL's queue and then let pumpEvents
 * or the run loop take them out. The fixture shares one application, window, button and recorder
 * with each test that uses it. Where a result depends on time, the test also has to advance the
 * manual clock.
 */
#include "platform/desktop/SDLBackend.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILongPressGestureRecognizer.h"
#include "platform/uikit/UIPasteboard.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/LeakSuppressions.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>

namespace {

// Counts the calls of its action, whichever control or gesture recognizer sends them.
class TapRecorder : public NSObject {
    ZB_OBJECT(TapRecorder)
public:
    TapRecorder() = default;
    void tapped() { ++taps; }
    int taps = 0;
};

// Keeps the callbacks in the order they arrive, so a test can compare the whole sequence.
class RecordingDelegate : public UIApplicationDelegate {
    ZB_OBJECT(RecordingDelegate)
public:
    RecordingDelegate() = default;
    void applicationWillResignActive(UIApplication&) override { events.push_back("resign"); }
    void applicationDidBecomeActive(UIApplication&) override { events.push_back("active"); }
    void applicationWillTerminate(UIApplication&) override { events.push_back("terminate"); }
    std::vector<std::string> events;
};

} // namespace

// Schedules work for now when tapped, as a button starting a countdown does.
class SchedulingTarget : public NSObject {
    ZB_OBJECT(SchedulingTarget)
public:
    SchedulingTarget() = default;
    void tapped() {
        // The work is due at once but still goes through the run loop, so it runs after the tap's
        // handler has returned. It captures a bare pointer, so the target has to outlive the
        // loop's run.
        RunLoop::main().schedule(RunLoop::main().now(), [this] {
            // This is read before the promise is fulfilled, so it tells whether the watchdog had
            // already stepped in when the work ran.
            ranInTime = !watchdogFired;
            // A promise can be fulfilled once, so one target serves one tap; a second would throw.
            done.set_value();
            RunLoop::main().stop();
        });
    }
    // The watchdog thread writes this while the main thread reads it, hence the atomic.
    std::atomic<bool> watchdogFired = false;
    bool ranInTime = false;
    std::promise<void> done;
};

// Controls name their action by string, and this ties "tapped:" to the member function. The two
// classes that receive actions each need such an entry.
ZB_REGISTER_CLASS(SchedulingTarget, NSObject) {
    c.method("tapped:", &SchedulingTarget::tapped);
}
ZB_REGISTER_CLASS(TapRecorder, NSObject) {
    c.method("tapped:", &TapRecorder::tapped);
}
// No methods are listed, since the delegate's callbacks are virtual functions and are not looked
// up by name.
ZB_REGISTER_CLASS(RecordingDelegate, UIApplicationDelegate) {}

namespace {

// The real desktop layer on SDL's offscreen video driver: no display needed.
class SDLBackendTests : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver name when its video part starts, so this has to be set before the
        // backend starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        RunLoop::main().reset();
        // With a manual clock the tests decide how much time passes, so holds and animations give
        // the same result on a slow machine.
        RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
        application = std::make_shared<UIApplication>();
        UIApplication::setShared(application);
        delegate = std::make_shared<RecordingDelegate>();
        application->setDelegate(delegate);

        window = std::make_shared<UIWindow>();
        auto root = std::make_shared<UIViewController>();
        root->view()->setBackgroundColor(UIColor::white());
        button = std::make_shared<UIButton>(CGRect{100, 200, 120, 50});
        button->setTitle("Tap", UIControl::normal);
        recorder = std::make_shared<TapRecorder>();
        button->addTarget(recorder, "tapped:", UIControl::touchUpInside);
        root->view()->addSubview(button);
        window->setRootViewController(root);
        window->makeKeyAndVisible();

        // The arguments are writable arrays because argv takes char pointers. The fixed zoom of 2
        // is what the factors of 2 in the tests below rely on.
        char program[] = "zorbello", scale[] = "--scale=2";
        char* argv[] = {program, scale, nullptr};
        ASSERT_TRUE(backend.start(*application, 2, argv)) << SDL_GetError();
        ASSERT_TRUE(backend.window());
    }
    void TearDown() override {
        // The backend stops while the window and the shared application are still there; they are
        // released after it.
        backend.shutDown();
        window.reset();
        UIApplication::setShared(nullptr);
        RunLoop::main().reset();
    }

    // A mouse event at a point of the screen, in the window's coordinates (zoom 2).
    void pushMouse(Uint32 type, CGPoint point) {
        // Zeroing the union first leaves the fields that are not set below at zero.
        SDL_Event event{};
        if (type == SDL_MOUSEMOTION) {
            // The left button is marked as held in each motion event, including those the wheel
            // tests use just to place the pointer.
            event.motion = {type,
                            0,
                            backend.window()->windowID(),
                            0,
                            SDL_BUTTON_LMASK,
                            int(point.x * 2),
                            int(point.y * 2),
                            0,
                            0};
        } else {
            // The window's ID has to match the backend's window, because SDL events name their
            // window by it.
            event.button.type = type;
            event.button.windowID = backend.window()->windowID();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = int(point.x * 2);
            event.button.y = int(point.y * 2);
        }
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&event);
    }

    platform::desktop::SDLBackend backend;
    std::shared_ptr<UIApplication> application;
    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIButton> button;
    std::shared_ptr<TapRecorder> recorder;
};

TEST_F(SDLBackendTests, TheWindowHasTheProfileSizeTimesTheZoom) {
    int width = 0, height = 0;
    // 390 by 844 points at zoom 2 gives 780 by 1688.
    SDL_GetWindowSize(backend.window()->sdlWindow(), &width, &height);
    EXPECT_EQ(width, 390 * 2);
    EXPECT_EQ(height, 844 * 2);
    EXPECT_TRUE(backend.pumpEvents());
    EXPECT_EQ(backend.window()->frameCount(), 1u);
    // Nothing changed: no new frame.
    EXPECT_TRUE(backend.pumpEvents());
    EXPECT_EQ(backend.window()->frameCount(), 1u);
}

// The start-up benchmark's hook: one line once the first frame is on screen, then the loop ends.
TEST_F(SDLBackendTests, AskedToItQuitsAfterTheFirstFramePresented) {
    setenv("ZB_EXIT_AFTER_FIRST_FRAME", "1", 1);
    ::testing::internal::CaptureStdout();
    // False tells the caller that the loop should end.
    const bool goesOn = backend.pumpEvents();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // Cleared before the checks, because the variable belongs to the whole process and later tests
    // pump frames too.
    unsetenv("ZB_EXIT_AFTER_FIRST_FRAME");
    EXPECT_FALSE(goesOn);
    EXPECT_EQ(backend.window()->frameCount(), 1u);
    EXPECT_EQ(printed, "first frame presented\n");
}

// A frame that redraws one view converts and shows only its rectangle; the rest of the
// window's pixels are left as they were.
TEST_F(SDLBackendTests, FramesAreDrawnIntoTheWindowAndOnlyWhatChangedIsShown) {
    ASSERT_TRUE(backend.pumpEvents());
    // This is the window's own surface, so the pixels read are those SDL would show and not the
    // renderer's image.
    SDL_Surface* shown = SDL_GetWindowSurface(backend.window()->sdlWindow());
    ASSERT_TRUE(shown);
    // Reads one pixel by its place in memory: rows are pitch bytes apart, which may be more than
    // the width needs. The point {20, 600} becomes column 40 of row 1200.
    auto pixel = [&](CGPoint point) {
        Uint8 r, g, b;
        SDL_LockSurface(shown);
        Uint32 value = 0;
        std::memcpy(&value,
                    static_cast<Uint8*>(shown->pixels) + int(point.y * 2) * shown->pitch +
                        int(point.x * 2) * shown->format->BytesPerPixel,
                    shown->format->BytesPerPixel);
        SDL_UnlockSurface(shown);
        // The surface's format says where each colour sits in the value, so the reading does not
        // assume a channel order.
        SDL_GetRGB(value, shown->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    // Rectangles are in window pixels and half open: one at x 200 with width 240 holds 200 to 439
    // but not 440.
    auto showsPoint = [&](CGPoint point) {
        for (const auto& r : backend.window()->lastShownRects())
            if (point.x * 2 >= r.x && point.x * 2 < r.x + r.w && point.y * 2 >= r.y &&
                point.y * 2 < r.y + r.h)
                return true;
        return false;
    };
    // The point lies below the button, which ends at y 250, so it shows the root view's white.
    EXPECT_EQ(pixel({20, 600}), (std::array<int, 3>{255, 255, 255}));
    EXPECT_TRUE(showsPoint({20, 600})) << "the first frame is shown whole";

    button->setBackgroundColor(UIColor::red());
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_EQ(backend.window()->frameCount(), 2u);
    // Ten points in from the button's left edge and five down from its top, the point is clear of
    // the centred title.
    EXPECT_EQ(pixel({110, 205}), (std::array<int, 3>{255, 0, 0}));
    EXPECT_TRUE(showsPoint({110, 205}));
    EXPECT_FALSE(showsPoint({20, 600}));

    // Nothing changed: nothing drawn, nothing shown.
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_EQ(backend.window()->frameCount(), 2u);
    EXPECT_TRUE(backend.window()->lastShownRects().empty());

    // A lost window (exposed, resized) is shown the whole frame again, without drawing it again.
    backend.window()->invalidate();
    // The frame count stays at 2 while the rectangles come back, which tells showing again apart
    // from drawing again.
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_EQ(backend.window()->frameCount(), 2u);
    EXPECT_TRUE(showsPoint({20, 600}));
    EXPECT_EQ(pixel({20, 600}), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(SDLBackendTests, AClickIsATapThatReachesTheButton) {
    // The button spans 100 to 220 across and 200 to 250 down, so this is its centre.
    pushMouse(SDL_MOUSEBUTTONDOWN, {160, 225});
    pushMouse(SDL_MOUSEBUTTONUP, {160, 225});
    ASSERT_TRUE(backend.pumpEvents());
    // Work the release left for the run loop is done before the count is read.
    RunLoop::main().advance(0);
    EXPECT_EQ(recorder->taps, 1);

    // Pressed inside, dragged out and let go: no tap.
    pushMouse(SDL_MOUSEBUTTONDOWN, {160, 225});
    // The pointer ends 250 points below the button's bottom edge, far enough not to count as still
    // inside.
    pushMouse(SDL_MOUSEMOTION, {160, 500});
    pushMouse(SDL_MOUSEBUTTONUP, {160, 500});
    ASSERT_TRUE(backend.pumpEvents());
    RunLoop::main().advance(0);
    EXPECT_EQ(recorder->taps, 1);
}

TEST_F(SDLBackendTests, HoldingTheButtonDownIsALongPress) {
    // The view starts at y 400, well below the button, so the press cannot also tap the button.
    auto target = std::make_shared<UIView>(CGRect{20, 400, 200, 100});
    window->rootViewController()->view()->addSubview(target);
    // The recorder is shared with the button, so here taps counts how often the long press fired.
    auto press = std::make_shared<UILongPressGestureRecognizer>(recorder, "tapped:");
    target->addGestureRecognizer(press);
    pushMouse(SDL_MOUSEBUTTONDOWN, {100, 450});
    ASSERT_TRUE(backend.pumpEvents());
    // At 0.3 seconds the press is too short; the second advance takes it to 0.6.
    RunLoop::main().advance(0.3);
    EXPECT_EQ(recorder->taps, 0);
    RunLoop::main().advance(0.3); // held past the half second, with no event in between
    EXPECT_EQ(recorder->taps, 1);
    pushMouse(SDL_MOUSEBUTTONUP, {100, 450});
    ASSERT_TRUE(backend.pumpEvents());
    // Letting go ends the gesture, and the recognizer is ready for another press.
    EXPECT_EQ(press->state(), UIGestureRecognizer::State::possible);
}

TEST_F(SDLBackendTests, TypedAndComposedTextGoesToTheFirstResponder) {
    auto field = std::make_shared<UITextField>(CGRect{20, 100, 300, 40});
    window->rootViewController()->view()->addSubview(field);
    // Text events carry no position, so the first responder decides where they go.
    ASSERT_TRUE(field->becomeFirstResponder());

    SDL_Event editing{};
    editing.edit.type = SDL_TEXTEDITING;
    std::snprintf(editing.edit.text, sizeof editing.edit.text, "%s", "ni");
    SDL_PushEvent(&editing);
    ASSERT_TRUE(backend.pumpEvents());
    // A composition is shown as marked text and kept apart from the field's real text until it is
    // committed.
    EXPECT_EQ(field->markedText(), "ni");
    EXPECT_EQ(field->text(), "");

    SDL_Event input{};
    input.text.type = SDL_TEXTINPUT;
    std::snprintf(input.text.text, sizeof input.text.text, "%s", "你");
    SDL_PushEvent(&input);
    SDL_Event backspace{};
    backspace.key.type = SDL_KEYDOWN;
    backspace.key.state = SDL_PRESSED;
    backspace.key.keysym.sym = SDLK_BACKSPACE;
    // The first push already copied the event, so the same struct can carry a second text.
    std::snprintf(input.text.text, sizeof input.text.text, "%s", "ab");
    SDL_PushEvent(&input);
    // The three events are handled in the order they were pushed: the committed character ends the
    // composition, "ab" is typed after it, and backspace removes the "b".
    SDL_PushEvent(&backspace);
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_EQ(field->markedText(), "");
    EXPECT_EQ(field->text(), "你a");
    field->resignFirstResponder();
}

TEST_F(SDLBackendTests, ALongCompositionArrivesWhole) {
    auto field = std::make_shared<UITextField>(CGRect{20, 100, 300, 40});
    window->rootViewController()->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // Longer than the 32 bytes of SDL's fixed-size editing event.
    const std::string long_ = "にほんごのにゅうりょくはな"
                              "がいです";
    // Seventeen kana at three bytes each in UTF-8 make 51 bytes, so the fixed array would cut the
    // text short.
    ASSERT_GT(long_.size(), sizeof(SDL_TextEditingEvent::text));
    SDL_Event editing{};
    editing.editExt.type = SDL_TEXTEDITING_EXT;
    // The copy comes from SDL's allocator, so that SDL_free is the right way to release it.
    editing.editExt.text = SDL_strdup(long_.c_str()); // freed by the translator, as SDL's own are
    SDL_PushEvent(&editing);
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_EQ(field->markedText(), long_);
    field->resignFirstResponder();
}

// Builds a key press as SDL would report it. The keycode is set and the scancode is not, and no
// text event comes with it, so a letter key made here types nothing.
SDL_Event keyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

// Keys with their modifiers reach the field as editing keys, and copy and paste go through
// SDL's clipboard.
TEST_F(SDLBackendTests, KeysWithModifiersEditAndTheClipboardIsSDLs) {
    auto field = std::make_shared<UITextField>(CGRect{20, 100, 300, 40});
    window->rootViewController()->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // Home and two shifted steps to the right select "he", which is copied. End drops the
    // selection, the paste gives "hello worldhe", and one step left puts the caret before the last
    // "e" for the forward delete. Shift and control are taken from both sides of the keyboard,
    // since SDL has a separate bit for each.
    field->insertText("hello world");
    for (SDL_Event event :
         {keyDown(SDLK_HOME), keyDown(SDLK_RIGHT, KMOD_LSHIFT), keyDown(SDLK_RIGHT, KMOD_RSHIFT),
          keyDown(SDLK_c, KMOD_LCTRL), keyDown(SDLK_END), keyDown(SDLK_v, KMOD_RCTRL), keyDown(SDLK_LEFT),
          keyDown(SDLK_DELETE), keyDown(SDLK_a)})
        SDL_PushEvent(&event);
    ASSERT_TRUE(backend.pumpEvents());
    // SDL keeps the clipboard itself where the video driver has none, as the dummy one does.
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "he");
    // SDL hands out a copy of the clipboard text that the caller has to free.
    SDL_free(clip);
    // "he" pasted at the end, then the "e" before the last letter deleted; a plain "a" is text,
    // not a key.
    EXPECT_EQ(field->text(), "hello worldh");
    // The other direction: text that SDL's clipboard gets from elsewhere is what the pasteboard
    // returns.
    SDL_SetClipboardText("from the desktop");
    EXPECT_EQ(UIPasteboard::general()->string(), "from the desktop");
    field->resignFirstResponder();
}

// A text view shows no composition, but the input method's keys still edit only the
// composition, and what it commits is typed into the view.
TEST_F(SDLBackendTests, ComposingIntoATextViewLeavesItsTextAloneUntilCommitted) {
    auto view = std::make_shared<UITextView>(CGRect{20, 100, 300, 200});
    window->rootViewController()->view()->addSubview(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("ab");
    SDL_Event editing{};
    editing.edit.type = SDL_TEXTEDITING;
    std::snprintf(editing.edit.text, sizeof editing.edit.text, "%s", "ni");
    SDL_Event backspace{};
    backspace.key.type = SDL_KEYDOWN;
    backspace.key.state = SDL_PRESSED;
    backspace.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&editing);
    // This backspace arrives while "ni" is still being composed, so it must not remove the "b".
    SDL_PushEvent(&backspace);
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_EQ(view->text(), "ab");

    SDL_Event input{};
    input.text.type = SDL_TEXTINPUT;
    std::snprintf(input.text.text, sizeof input.text.text, "%s", "你");
    // The commit also ends the composition, which the next backspace depends on.
    SDL_PushEvent(&input);
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_EQ(view->text(), "ab你");
    SDL_PushEvent(&backspace); // the composition is over: keys edit the text again
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_EQ(view->text(), "ab");
    view->resignFirstResponder();
}

TEST_F(SDLBackendTests, TheWheelScrollsTheScrollViewUnderThePointer) {
    auto scroll = std::make_shared<UIScrollView>(CGRect{0, 300, 390, 300});
    scroll->setContentSize({390, 2000});
    window->rootViewController()->view()->addSubview(scroll);
    // The wheel event below sets no pointer position, so the pointer is put over the scroll view
    // first, both in SDL's own state and as a motion event.
    SDL_WarpMouseInWindow(backend.window()->sdlWindow(), 200 * 2, 400 * 2);
    pushMouse(SDL_MOUSEMOTION, {200, 400});
    SDL_Event wheel{};
    wheel.wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = backend.window()->windowID();
    // Two notches scroll 80 points, so a notch is worth 40. The precise value is left at zero, and
    // the whole notches still count.
    wheel.wheel.y = -2; // towards the user
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    ASSERT_TRUE(backend.pumpEvents());
    // The content glides there on the run loop's clock.
    RunLoop::main().advance(1);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 80);
}

// A touchpad's fractions of a notch scroll by as much, so its scrolling is smooth.
TEST_F(SDLBackendTests, TheWheelScrollsByFractionsOfANotch) {
    auto scroll = std::make_shared<UIScrollView>(CGRect{0, 300, 390, 300});
    scroll->setContentSize({390, 2000});
    window->rootViewController()->view()->addSubview(scroll);
    SDL_WarpMouseInWindow(backend.window()->sdlWindow(), 200 * 2, 400 * 2);
    pushMouse(SDL_MOUSEMOTION, {200, 400});
    struct Case {
        float preciseY;
        CGFloat total; // points scrolled so far
    };
    // At 40 points a notch, the steps are 10 and 20 points down and then 10 back up, so the offset
    // runs 10, 30, 20. The totals add up because one scroll view is used throughout.
    for (auto c : {Case{-0.25f, 10}, Case{-0.5f, 30}, Case{0.25f, 20}}) {
        SDL_Event wheel{};
        wheel.wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.windowID = backend.window()->windowID();
        wheel.wheel.y = 0; // less than a whole notch
        wheel.wheel.preciseY = c.preciseY;
        wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&wheel);
        ASSERT_TRUE(backend.pumpEvents());
        // Each glide is given time to finish before the next event, so the offset read is a
        // resting place.
        RunLoop::main().advance(1);
        // The glide ends on a computed position, so a hundredth of a point of rounding is allowed.
        EXPECT_NEAR(scroll->contentOffset().y, c.total, 0.01) << c.preciseY;
    }
}

TEST_F(SDLBackendTests, DraggingScrollsTheContentWithThePointer) {
    auto scroll = std::make_shared<UIScrollView>(CGRect{0, 300, 390, 300});
    scroll->setContentSize({390, 2000});
    window->rootViewController()->view()->addSubview(scroll);
    // The drag starts inside the scroll view, which covers 300 to 600, and moves up 200 points in
    // five steps of 40.
    pushMouse(SDL_MOUSEBUTTONDOWN, {200, 550});
    for (int step = 1; step <= 5; ++step)
        pushMouse(SDL_MOUSEMOTION, {200, 550.0 - 40 * step});
    pushMouse(SDL_MOUSEBUTTONUP, {200, 350});
    ASSERT_TRUE(backend.pumpEvents());
    // The check is a lower bound of half the drag, so the exact offset is left open.
    EXPECT_GT(scroll->contentOffset().y, 100);
}

TEST_F(SDLBackendTests, FocusAndClosingReachTheApplicationDelegate) {
    // The application has to be active before it can resign, and the callback this causes is
    // cleared so that the list starts with the focus events.
    application->didBecomeActive();
    delegate->events.clear();
    SDL_Event focus{};
    focus.window.type = SDL_WINDOWEVENT;
    focus.window.windowID = backend.window()->windowID();
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    // Both changes are taken in one pump and must still be reported one by one, in order.
    ASSERT_TRUE(backend.pumpEvents());
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"resign", "active"}));

    // Closing the window (or SIGTERM, which SDL turns into a quit) ends the loop with will-terminate.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The loop leaves by itself on the quit event; nothing else here stops it.
    RunLoop::main().run();
    // Other callbacks may come before it, so the last one is checked and not the whole list.
    EXPECT_EQ(delegate->events.back(), "terminate");
}

TEST_F(SDLBackendTests, WorkPostedFromAnotherThreadWakesTheSleepingLoop) {
    bool ran = false;
    // The post may come before the loop starts to wait or after; it has to get through in both
    // cases.
    std::thread poster([&] {
        RunLoop::main().post([&] {
            ran = RunLoop::main().isMainThread();
            RunLoop::main().stop();
        });
    });
    RunLoop::main().run(); // sleeps in SDL's event wait until the post wakes it
    // The thread uses locals of this test by reference and has to be joined before they go.
    poster.join();
    EXPECT_TRUE(ran) << "the posted work ran on the main thread";
    EXPECT_TRUE(RunLoop::main().isStopped());
}

TEST_F(SDLBackendTests, WorkScheduledByAnEventRunsWithoutWaitingForTheNextEvent) {
    auto target = std::make_shared<SchedulingTarget>();
    // The target is added beside the fixture's recorder, so the tap reaches both.
    button->addTarget(target, "tapped:", UIControl::touchUpInside);
    pushMouse(SDL_MOUSEBUTTONDOWN, {160, 225});
    pushMouse(SDL_MOUSEBUTTONUP, {160, 225});
    // Should the loop sleep on, this wakes it after a while and the test fails.
    auto done = target->done.get_future();
    // The watchdog waits in real time, up to three seconds, and returns early once the scheduled
    // work has fulfilled the promise.
    std::thread watchdog([&] {
        if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready)
            return;
        // The flag is raised before the loop is woken, so work that runs because of the wake-up
        // sees it and records that it was late.
        target->watchdogFired = true;
        // The empty work does nothing but wake the loop, which then also finds the scheduled work,
        // and that stops it. Without this a failing test would hang.
        RunLoop::main().post([] {});
    });
    RunLoop::main().run();
    // Joined before the target goes out of scope, since the watchdog refers to it.
    watchdog.join();
    EXPECT_TRUE(target->ranInTime);
}

TEST_F(SDLBackendTests, TheWindowTurnsWithTheInterface) {
    UIScreen::main()->setInterfaceOrientation(UIInterfaceOrientation::landscapeRight);
    // The turn is asked of the screen, and the window has its new size by the end of this pump.
    ASSERT_TRUE(backend.pumpEvents());
    int width = 0, height = 0;
    SDL_GetWindowSize(backend.window()->sdlWindow(), &width, &height);
    EXPECT_EQ(width, 844 * 2);
    EXPECT_EQ(height, 390 * 2);
    // Turning back also leaves the screen upright for the tests that follow, as SetUp does not set
    // the orientation.
    UIScreen::main()->setInterfaceOrientation(UIInterfaceOrientation::portrait);
    ASSERT_TRUE(backend.pumpEvents());
    SDL_GetWindowSize(backend.window()->sdlWindow(), &width, &height);
    EXPECT_EQ(width, 390 * 2);
}

TEST_F(SDLBackendTests, PullingASheetDownClosesItUnlessItIsModal) {
    auto root = window->rootViewController();
    struct Case {
        bool modal;
        CGFloat pull;
        bool closes;
    };
    // A pull of 60 points is too short to close the sheet, one of 300 closes it, and the same 300
    // leaves a modal sheet where it is.
    for (auto c : {Case{false, 60, false}, Case{true, 300, false}, Case{false, 300, true}}) {
        auto sheet = std::make_shared<UIViewController>();
        sheet->setModalInPresentation(c.modal);
        // Presented without animation, so the sheet is in place before the pointer presses on it.
        root->present(sheet, false);
        ASSERT_EQ(root->presentedViewController(), sheet);
        pushMouse(SDL_MOUSEBUTTONDOWN, {200, 300});
        pushMouse(SDL_MOUSEMOTION, {200, 300 + c.pull});
        pushMouse(SDL_MOUSEBUTTONUP, {200, 300 + c.pull});
        ASSERT_TRUE(backend.pumpEvents());
        // Time for the sheet to slide back or away, since either is still under way after the
        // release.
        RunLoop::main().advance(1);
        EXPECT_EQ(root->presentedViewController() == nullptr, c.closes) << c.modal << " " << c.pull;
        // Whichever way it ended, the shift added by the pull has to be gone.
        EXPECT_TRUE(sheet->view()->transform().isIdentity());
        // A sheet that stayed is taken away, so the next case starts from a root that presents
        // nothing.
        if (root->presentedViewController())
            root->dismiss(false);
    }
}

TEST_F(SDLBackendTests, ALetGoSheetSlidesDownFromWhereTheFingerLeftIt) {
    auto root = window->rootViewController();
    auto sheet = std::make_shared<UIViewController>();
    root->present(sheet, false);
    // Converting to a null view gives window coordinates, so this is where the sheet's top rests
    // on screen.
    const CGFloat top = sheet->view()->convertRect(sheet->view()->bounds(), nullptr).minY();
    pushMouse(SDL_MOUSEBUTTONDOWN, {200, 300});
    pushMouse(SDL_MOUSEMOTION, {200, 500});
    pushMouse(SDL_MOUSEBUTTONUP, {200, 500});
    ASSERT_TRUE(backend.pumpEvents());
    // The top as it is drawn in the middle of the animation. The view's own frame and transform
    // may already hold the final values, so the presentation ones are added together.
    auto shownTop = [&] {
        return sheet->view()->presentationFrame().minY() + sheet->view()->presentationTransform().ty;
    };
    // Never back above the 200 points it was pulled, and always on its way down.
    CGFloat last = top + 200 - 0.5;
    // Eight steps of 0.05 seconds follow the first 0.4 seconds of the slide. The first reading is
    // taken before time moves, with half a point of slack; after that each reading is compared
    // with the one before it.
    for (int step = 0; step < 8; ++step) {
        const CGFloat now = shownTop();
        EXPECT_GE(now, last) << "at step " << step;
        last = now;
        RunLoop::main().advance(0.05);
    }
    RunLoop::main().advance(1);
    ASSERT_EQ(root->presentedViewController(), nullptr);
    // Shown again, it stands in its usual place.
    root->present(sheet, false);
    // The same sheet object is used again, so a shift left over from the pull would show here.
    EXPECT_TRUE(sheet->view()->transform().isIdentity());
    EXPECT_DOUBLE_EQ(sheet->view()->convertRect(sheet->view()->bounds(), nullptr).minY(), top);
    root->dismiss(false);
}

TEST_F(SDLBackendTests, TheIdleTimerHoldsTheScreenSaverOff) {
    // The setting takes effect at once, with no events pumped in between.
    application->setIdleTimerDisabled(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    application->setIdleTimerDisabled(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(SDLBackendArguments, Zoom) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<double> zoom;
    };
    // Both spellings of the option are covered, with the value joined by an equals sign or as the
    // next argument. A word, a negative number and a missing value give no zoom instead of a
    // default.
    const std::vector<Case> cases = {
        {{"zorbello"}, std::nullopt},
        {{"zorbello", "--scale", "1.5"}, 1.5},
        {{"zorbello", "--device=iphone-se", "--scale=0.5"}, 0.5},
        {{"zorbello", "--scale", "big"}, std::nullopt},
        {{"zorbello", "--scale=-1"}, std::nullopt},
        {{"zorbello", "--scale"}, std::nullopt},
    };
    // Each case is copied because argv needs writable strings, and the pointers collected below
    // stay valid as long as the copy does.
    for (auto c : cases) {
        std::vector<char*> argv;
        for (auto& a : c.arguments)
            argv.push_back(a.data());
        // No null pointer closes this argv, so the count alone marks its end. That matters for the
        // last case, where "--scale" has nothing after it.
        EXPECT_EQ(platform::desktop::SDLBackend::zoomFromArguments(int(argv.size()), argv.data()), c.zoom);
    }
}

} // namespace
