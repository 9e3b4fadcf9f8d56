/*
 * Presents the rules of the game and handles their confirmation in two situations. The button and
 * the bar item both end in finishHowToPlay, which looks at isFromOnboarding to choose between
 * closing the screen and recording the setup before the root is replaced. Two phone sizes get
 * different spacing and an additional "Close" item.
 */
#include "screens/HowToPlayVC.h"

#include "app/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "ui/DeviceGlobals.h"
#include "ui/GenericButton.h"
#include "ui/Globals.h"
#include "ui/UIButtonExtension.h"

ZB_REGISTER_CLASS(HowToPlayVC, ParentViewController) {
    c.outlet("btnGotIt", &HowToPlayVC::btnGotIt, &HowToPlayVC::btnGotItDidSet);
    c.outlet("cnBottomOfGotIt", &HowToPlayVC::cnBottomOfGotIt);
    c.outlet("cnTopOfGotIt", &HowToPlayVC::cnTopOfGotIt);
}

namespace {

// The two phone heights with a home button, where the confirming button needs more room.
bool hasHomeButtonHeight() {
    return isIPhone8Size() || isIPhone8PlusSize();
}

} // namespace

void HowToPlayVC::btnGotItDidSet() {
    auto button = btnGotIt.lock();
    if (!button)
        return;
    // The button belongs to this screen's own view, so a strong capture in its action would keep
    // the screen and the button alive in a circle.
    std::weak_ptr<HowToPlayVC> weakSelf = sharedAs<HowToPlayVC>();
    addTouchUpInsideAction(*button, [weakSelf](const std::shared_ptr<UIButton>&) {
        if (auto self = weakSelf.lock())
            self->finishHowToPlay();
    });
}

void HowToPlayVC::viewDidLoad() {
    ParentViewController::viewDidLoad();
    if (!hasHomeButtonHeight())
        return;
    // The constants can be set here because the outlets are connected by the time the view has
    // loaded.
    if (auto bottom = cnBottomOfGotIt.lock())
        bottom->setConstant(50);
    if (auto top = cnTopOfGotIt.lock())
        top->setConstant(25);
}

void HowToPlayVC::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    setNavigationBar("How To Play", true);
    if (hasHomeButtonHeight())
        setLeftBarButton("Close");
}

void HowToPlayVC::leftBarButtonAction(const ObjectPtr&) {
    finishHowToPlay();
}

void HowToPlayVC::finishHowToPlay() {
    // A presented copy only closes; the stored flag and the root stay untouched.
    if (!isFromOnboarding) {
        dismiss(true);
        return;
    }
    // Stored before the root is set up again, because a true isAllSetup is what selects the home
    // grid. In the opposite order the setup would still find the flag absent.
    userDefaults().setValue(Value(true), "isAllSetup");
    userDefaults().synchronize();
    if (auto delegate = appDelegate())
        delegate->setupRootViewController();
}
