/*
 * Sets up and drives one headless run of the game. The constructor puts the main run loop on a
 * manual clock and points saved data at the scratch folder, launch() starts the app on top of
 * that, and the destructor takes it all down again. The state lives in process-wide singletons and
 * not in the object, so only one stage may exist at a time.
 */
#include "tools/draw_screens/ScreenStage.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/DataFolder.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "ui/ScreenHelpers.h"

namespace drawscreens {

ScreenStage::ScreenStage(const std::filesystem::path& scratch) {
    RunLoop::main().adoptCurrentThreadAsMain();
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    UserDefaults::setConfigHome(scratch / "config");
    DataFolder::setDataHome(scratch / "data");
    // Comes after the new folder is set, so that the standard defaults start afresh from there.
    UserDefaults::resetStandard();
}

ScreenStage::~ScreenStage() {
    // Taken off their windows, screens leave as they do in the game: one drawn mid-game stops
    // its clock and tilt handler, which hold it, and is freed.
    for (const auto& window : UIApplication::shared()->windows())
        window->setRootViewController(nullptr);
    UIApplication::shared()->reset();
    RunLoop::main().reset();
}

void ScreenStage::launch(bool confirmed) {
    if (confirmed)
        UserDefaults::standard().set(Value(true), "isAllSetup");
    UIApplication::shared()->launch("AppDelegate");
    advance(1);
}

void ScreenStage::advance(double seconds) {
    RunLoop::main().advance(seconds);
    // Layout follows the timers, so it sees the state they leave. Before launch() there is no
    // window to lay out.
    if (auto w = window())
        w->layoutTree();
}

void ScreenStage::present(const std::shared_ptr<UIViewController>& screen) {
    if (auto top = topScreen())
        top->present(screen, true);
    advance(1);
}

std::shared_ptr<UIViewController> ScreenStage::topScreen() const {
    auto w = window();
    return w ? topViewController(w->rootViewController()) : nullptr;
}

std::shared_ptr<UIWindow> ScreenStage::window() const {
    return UIApplication::shared()->keyWindow();
}

} // namespace drawscreens
