/*
 * Runs the application object through launch, life cycle, actions, links, orientation and process
 * exit, using small delegates that are looked up by registered class name. Because launch creates
 * the delegate itself, tests reach it through static members: the fixture sets these before launch
 * and the callbacks read or fill them. Most tests go through the harness, which starts the
 * application and also exposes the console, link opener and idle timer for checking. The last test
 * instead runs whole processes, to see that exit works while the delegate still owns a window.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/ApplicationBackend.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIApplicationShortcutItem.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingViewController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

// A delegate that records its callbacks; its root screen is set during launch.
class RecordingAppDelegate : public UIApplicationDelegate {
    ZB_OBJECT(RecordingAppDelegate)
public:
    // Static because the delegate is built from its class name during launch, so no instance
    // exists beforehand to receive a log. It holds nothing until the fixture's SetUp assigns one,
    // which must happen before any callback runs.
    static inline testsupport::EventLog log;
    static inline UIInterfaceOrientationMask orientations = UIInterfaceOrientationMask::portrait;

    bool didFinishLaunchingWithOptions(UIApplication& app, const LaunchOptions&) override {
        log->push_back(window() ? "launch:window" : "launch:none");
        // The root screen gets the same log, so its view callbacks and the delegate's land in one
        // list and their relative order can be checked.
        window()->setRootViewController(std::make_shared<RecordingViewController>("Root", log));
        log->push_back("launch:end");
        return true;
    }
    // Read again at each call, so a test can change the static mask while the application is
    // running.
    UIInterfaceOrientationMask supportedInterfaceOrientationsFor(UIApplication&,
                                                                 const std::shared_ptr<UIWindow>&) override {
        return orientations;
    }
    void applicationWillResignActive(UIApplication&) override { log->push_back("resign"); }
    void applicationDidBecomeActive(UIApplication&) override { log->push_back("active"); }
    void performActionFor(UIApplication&, const std::shared_ptr<UIApplicationShortcutItem>& item,
                          std::function<void(bool)> done) override {
        log->push_back("shortcut:" + item->type());
        // Completion is reported at once, before this method returns.
        done(true);
    }
    void applicationWillTerminate(UIApplication&) override { log->push_back("terminate"); }
};

ZB_REGISTER_CLASS(RecordingAppDelegate, UIApplicationDelegate) {}

// A delegate that leaves the window as the main interface file made it.
class StoryboardAppDelegate : public UIApplicationDelegate {
    ZB_OBJECT(StoryboardAppDelegate)
public:
    bool didFinishLaunchingWithOptions(UIApplication&, const LaunchOptions&) override {
        // The tests short-circuit from window to root to view, so a missing window or root gives
        // false just as an unloaded view does. A true result needs all three.
        rootLoadedDuringLaunch =
            window() && window()->rootViewController() && window()->rootViewController()->isViewLoaded();
        return true;
    }
    // Starts as true so that a false value comes from a launch callback that ran, not from the
    // default.
    static inline bool rootLoadedDuringLaunch = true;
};

ZB_REGISTER_CLASS(StoryboardAppDelegate, UIApplicationDelegate) {}

// Observes from the time its view loads and stops observing when it goes, as the screens do.
class ObservingScreen : public UIViewController {
public:
    // Passes the raw pointer, since shared_from_this() cannot be used once destruction has begun.
    // When the process exits with the window still held, this can run during static destruction,
    // so the notification center must still be usable at that point.
    ~ObservingScreen() override { NotificationCenter::defaultCenter().removeObserver(this); }
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        // shared_from_this() works only because the screen is created with make_shared and is
        // already owned when its view loads; in the constructor it would throw.
        NotificationCenter::defaultCenter().addObserver(shared_from_this(), "viewDidLoad",
                                                        "NothingPostsThis");
    }
};

// Shows a screen and ends the run as soon as it begins, so that UIApplicationMain returns while
// the delegate still holds its window.
class QuitAtOnceAppDelegate : public UIApplicationDelegate {
    ZB_OBJECT(QuitAtOnceAppDelegate)
public:
    bool didFinishLaunchingWithOptions(UIApplication&, const LaunchOptions&) override {
        window()->setRootViewController(std::make_shared<ObservingScreen>());
        // The stop is posted instead of called, so it takes effect when the main loop works
        // through its queue and not in the middle of the launch callback.
        RunLoop::main().post([] { RunLoop::main().stop(); });
        return true;
    }
};

ZB_REGISTER_CLASS(QuitAtOnceAppDelegate, UIApplicationDelegate) {}

class FirstResponderView : public UIView {
public:
    // Lets becomeFirstResponder succeed on a bare view, so the responder test needs no real text
    // field.
    bool canBecomeFirstResponder() const override { return true; }
};

namespace {

class UIApplicationTest : public ::testing::Test {
protected:
    // The statics outlive each test, so both are reset here: otherwise entries from an earlier
    // launch, or the mask left by a failed orientation test, would leak into the next one.
    void SetUp() override {
        RecordingAppDelegate::log = testsupport::makeLog();
        RecordingAppDelegate::orientations = UIInterfaceOrientationMask::portrait;
    }
    testsupport::Harness harness;
    // Declared after the harness, so it is fetched once the harness is built and released before
    // the harness is destroyed.
    std::shared_ptr<UIApplication> app = UIApplication::shared();
};

TEST_F(UIApplicationTest, LaunchRunsTheDelegateBeforeTheWindowShowsItsRoot) {
    ASSERT_TRUE(harness.launch("RecordingAppDelegate"));
    // The window exists before the delegate is called, but assigning its root does not load the
    // root's view: didLoad comes after "launch:end". The delegate hears that it is active only
    // after the root has appeared.
    EXPECT_EQ(*RecordingAppDelegate::log,
              (std::vector<std::string>{"launch:window", "launch:end", "Root.didLoad", "Root.willAppear",
                                        "Root.didAppear", "active"}));
    ASSERT_TRUE(app->keyWindow());
    EXPECT_EQ(app->keyWindow(), app->delegate()->window());
    EXPECT_EQ(app->connectedScenes().front()->activationState(), UIScene::ActivationState::foregroundActive);
}

// A failed lookup makes launch return false, prints the requested name and leaves the application
// without a delegate.
TEST_F(UIApplicationTest, AnUnknownDelegateClassIsReported) {
    EXPECT_FALSE(harness.launch("NoSuchDelegate"));
    EXPECT_EQ(harness.consoleLines().back(),
              "UIApplicationMain: no application delegate class named \"NoSuchDelegate\"");
    EXPECT_FALSE(app->delegate());
}

TEST_F(UIApplicationTest, LifeCycleEventsReachTheDelegateAndTheScene) {
    // The launch argument is turned into a quick action whose type is the text after the equals
    // sign. It is delivered last, after the delegate has become active.
    harness.launch("RecordingAppDelegate", {"--shortcut=delete_app"});
    EXPECT_EQ(RecordingAppDelegate::log->back(), "shortcut:delete_app");
    RecordingAppDelegate::log->clear();
    app->willResignActive();
    app->didEnterBackground();
    EXPECT_EQ(app->connectedScenes().front()->activationState(), UIScene::ActivationState::background);
    app->willEnterForeground();
    app->didBecomeActive();
    app->terminate();
    app->terminate();
    // Three entries come from six calls: the delegate records nothing for entering the background
    // or foreground, and the second terminate does not reach it again.
    EXPECT_EQ(*RecordingAppDelegate::log, (std::vector<std::string>{"resign", "active", "terminate"}));
}

TEST_F(UIApplicationTest, ResignFirstResponderWithNoTargetReachesWhateverIsEditing) {
    harness.launch("RecordingAppDelegate");
    // With no target the action goes to the current first responder. Nothing is editing yet, so
    // nobody handles it and the result is false; once the field is first responder, the same call
    // returns true.
    EXPECT_FALSE(app->sendAction("resignFirstResponder", nullptr, nullptr, nullptr));
    auto field = std::make_shared<FirstResponderView>();
    app->keyWindow()->addSubview(field);
    field->becomeFirstResponder();
    EXPECT_TRUE(app->sendAction("resignFirstResponder", nullptr, nullptr, nullptr));
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(UIApplicationTest, LinksGoToTheOpenerAndTheIdleTimerToItsService) {
    harness.launch("RecordingAppDelegate");
    // Only https links are accepted from here on, so the settings link is refused and its
    // completion gets false, while the first link gets true.
    harness.urlOpener().acceptOnly({"https"});
    std::vector<bool> results;
    app->open(*URL::string("https://example.org/a"), {}, [&](bool ok) { results.push_back(ok); });
    app->open(*URL::string(UIApplication::openSettingsURLString), {},
              [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty()); // completions come on the main queue
    // Runs the queued completions. They capture results by reference, so they have to run before
    // the test returns.
    harness.settle();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(harness.urlOpener().opened(), std::vector<std::string>{"https://example.org/a"});
    EXPECT_FALSE(app->canOpenURL(*URL::string("app-settings:")));
    app->setIdleTimerDisabled(true);
    EXPECT_TRUE(app->isIdleTimerDisabled());
    EXPECT_EQ(harness.idleTimer().settings, std::vector<bool>{true});
}

TEST_F(UIApplicationTest, TheInterfaceTurnsOnlyToOrientationsTheDelegateAllows) {
    harness.launch("RecordingAppDelegate");
    auto device = UIDevice::current();
    // The value 4 stands for landscapeRight on the device. The device takes the new orientation
    // even though the delegate allows portrait only; the screen keeps its 390 by 844 bounds.
    device->setValue(Value(4), "orientation");
    EXPECT_EQ(device->orientation(), UIDeviceOrientation::landscapeRight);
    EXPECT_EQ(UIScreen::main()->bounds(), (CGRect{0, 0, 390, 844}));
    RecordingAppDelegate::orientations = UIInterfaceOrientationMask::landscape;
    // Changing the mask tells nobody, so the same value is set again to have the delegate asked
    // afresh. The interface then turns to landscapeLeft, the opposite name to the device's, and
    // screen and window both swap to 844 by 390.
    device->setValue(Value(4), "orientation");
    EXPECT_EQ(UIScreen::main()->interfaceOrientation(), UIInterfaceOrientation::landscapeLeft);
    EXPECT_EQ(UIScreen::main()->bounds(), (CGRect{0, 0, 844, 390}));
    EXPECT_EQ(app->keyWindow()->bounds(), (CGRect{0, 0, 844, 390}));
    RecordingAppDelegate::orientations = UIInterfaceOrientationMask::portrait;
    device->setValue(Value(1), "orientation");
    EXPECT_EQ(UIScreen::main()->bounds(), (CGRect{0, 0, 390, 844}));
    // A text value is not converted; it is reported on the console with the value included.
    device->setValue(Value("sideways"), "orientation");
    EXPECT_EQ(harness.consoleLines().back(), "UIDevice: cannot set orientation to sideways");
}

TEST_F(UIApplicationTest, SettingTheQuickActionsReplacesTheList) {
    auto icon = std::make_shared<UIApplicationShortcutIcon>(UIApplicationShortcutIcon::IconType::favorite);
    app->setShortcutItems({std::make_shared<UIApplicationShortcutItem>("a", "A"),
                           std::make_shared<UIApplicationShortcutItem>("b", "B")});
    // Two items were set before and one remains, which shows that the second call replaces the
    // list instead of appending to it.
    app->setShortcutItems({std::make_shared<UIApplicationShortcutItem>("delete_app", "DELETING APP?",
                                                                       std::string("Please read"), icon)});
    ASSERT_EQ(app->shortcutItems().size(), 1u);
    // Pins the number behind favorite to 11, so reordering the enumeration would fail here.
    EXPECT_EQ(static_cast<int>(app->shortcutItems()[0]->icon()->type()), 11);
}

TEST_F(UIApplicationTest, TheMainStoryboardGivesTheWindowItsFirstRoot) {
    auto folder = harness.defaultsFolder() / "bundle";
    std::filesystem::create_directories(folder / "nibs");
    // The chain to follow is Info.json naming the storyboard, the storyboard naming its initial
    // scene and that scene's class, and a nib named after the class supplying the view. Each
    // temporary stream closes at the end of its statement, so the files are complete before launch
    // reads them.
    std::ofstream(folder / "Info.json") << R"({ "UIMainStoryboardFile": "Main" })";
    std::ofstream(folder / "nibs" / "Main.storyboard.json")
        << R"({ "initial": "Root", "scenes": { "Root": { "class": "RecordingViewController" } } })";
    std::ofstream(folder / "nibs" / "RecordingViewController.json")
        << R"({ "objects": [ { "class": "UIView", "properties": { "frame": [0, 0, 390, 844] } } ] })";
    Bundle::setMainResourcePath(folder);
    bool launched = harness.launch("StoryboardAppDelegate");
    // Reset before the assertion, because a failed ASSERT leaves the test at once and the global
    // path would go on pointing at this folder for later tests.
    Bundle::setMainResourcePath({});
    ASSERT_TRUE(launched);
    auto root = app->keyWindow()->rootViewController();
    EXPECT_TRUE(std::dynamic_pointer_cast<RecordingViewController>(root));
    // The storyboard root is put in place without loading its view during the launch callback; the
    // view is loaded by the time launch has returned.
    EXPECT_FALSE(StoryboardAppDelegate::rootLoadedDuringLaunch);
    EXPECT_TRUE(root->isViewLoaded());
    EXPECT_TRUE(harness.consoleLines().empty());
}

TEST_F(UIApplicationTest, WithoutAMainInterfaceFileTheWindowIsPlain) {
    auto folder = harness.defaultsFolder() / "bundle";
    std::filesystem::create_directories(folder);
    // Valid bundle information that names no storyboard, so launch still makes a key window but
    // gives it no root.
    std::ofstream(folder / "Info.json") << R"({ "CFBundleShortVersionString": "1.0" })";
    Bundle::setMainResourcePath(folder);
    bool launched = harness.launch("StoryboardAppDelegate");
    Bundle::setMainResourcePath({});
    ASSERT_TRUE(launched);
    ASSERT_TRUE(app->keyWindow());
    EXPECT_FALSE(app->keyWindow()->rootViewController());
}

// What main() does: the run, then the process's exit with its status.
[[noreturn]] void runAndExit(const std::string& delegateClassName) {
    ApplicationBackend::registerBackend("headless", [] { return ApplicationBackend::makeHeadless(); });
    // A writable array is needed because argv holds char pointers, and a string literal cannot
    // convert to one. The list ends with a null pointer, as it does for main.
    char name[] = "zorbello";
    char* argv[] = {name, nullptr};
    // std::exit destroys static objects but not the locals of this function, so what the
    // application still holds is torn down in static destruction.
    std::exit(UIApplicationMain(1, argv, "", delegateClassName));
}

// A process that ends while the application still holds its delegate and windows.
[[noreturn]] void launchAndExit(const std::string& delegateClassName) {
    // Launches without entering UIApplicationMain, so the exit also covers an application whose
    // run never took place.
    UIApplication::shared()->launch(delegateClassName);
    std::exit(0);
}

TEST(UIApplicationMainDeathTest, TheProcessEndsCleanlyWithOrWithoutTheRun) {
    // A fresh process each, so that the run and the exit see no state of other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A crash while statics are destroyed would end the child by a signal or another status, so
    // demanding code 0 checks the teardown as well as the run.
    EXPECT_EXIT(runAndExit("QuitAtOnceAppDelegate"), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(launchAndExit("QuitAtOnceAppDelegate"), ::testing::ExitedWithCode(0), "");
}

} // namespace
