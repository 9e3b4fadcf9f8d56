/*
 * Runs the settings menu, where one shared action reads the tag of the tapped view and opens a
 * screen, an outside page or the share sheet. New screens are wrapped in a navigation controller
 * and presented over the menu. The bar item and the done button each dismiss it.
 */
#include "screens/ProfileVC.h"

#include "data/AppSettings.h"
#include "platform/foundation/Console.h"
#include "platform/uikit/UIActivityViewController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "screens/GeneralVC.h"
#include "screens/HowToPlayVC.h"
#include "ui/ScreenHelpers.h"
#include "ui/UIButtonExtension.h"

ZB_REGISTER_CLASS(ProfileVC, ParentViewController) {
    c.outlet("btnDone", &ProfileVC::btnDone, &ProfileVC::btnDoneDidSet);
    c.method("btnProfileOptionsClickedWithSender:", &ProfileVC::btnProfileOptionsClicked);
}

namespace {

// The trailing blank matters, because the store link is appended directly behind it.
const std::string shareSentence =
    "Enjoy a fun game of Zorbello that kids will love. Download Zorbello! For Kids Here: ";

// The store's page for writing a review of this application.
std::string writeReviewAddress(const AppSettings& settings) {
    // The query part asks the store to open its review form instead of the plain product page.
    return "https://" + settings.storeHost + "/app/ID" + settings.storeAppIdentifier + "?action=write-review";
}

} // namespace

void ProfileVC::btnDoneDidSet() {
    auto button = btnDone.lock();
    if (!button)
        return;
    // Held weakly, as the button stored in the view would otherwise keep its own screen alive.
    std::weak_ptr<ProfileVC> weakSelf = sharedAs<ProfileVC>();
    addTouchUpInsideAction(*button, [weakSelf](const std::shared_ptr<UIButton>&) {
        if (auto self = weakSelf.lock())
            self->dismiss(true);
    });
}

void ProfileVC::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    setNavigationBar("Settings", true);
    setLeftBarButton("Done");
}

void ProfileVC::leftBarButtonAction(const ObjectPtr&) {
    dismiss(true);
}

void ProfileVC::btnProfileOptionsClicked(const ObjectPtr& sender) {
    // The tag is only available on views, so a null sender or one of another type is ignored.
    auto view = std::dynamic_pointer_cast<UIView>(sender);
    if (!view)
        return;
    // The tags have to match those set on the buttons in the interface file. A tag without a case,
    // such as 4, does nothing.
    switch (view->tag()) {
    // The braces limit the local variable to this case; without them the later labels would jump
    // over its initialisation, which does not compile.
    case 1: {
        auto general = instantiateFromNib<GeneralVC>();
        present(std::make_shared<UINavigationController>(general), true);
        break;
    }
    case 2:
        if (auto url = URL::string(writeReviewAddress(AppSettings::shared())))
            UIApplication::shared()->open(*url);
        break;
    case 3: {
        auto howToPlay = instantiateFromNib<HowToPlayVC>();
        // The field starts as true, so it must be cleared before presenting. Left alone,
        // confirming would store the setup flag and replace the root instead of closing the
        // screen.
        howToPlay->isFromOnboarding = false;
        present(std::make_shared<UINavigationController>(howToPlay), true);
        break;
    }
    case 7:
        presentShareSheet();
        break;
    default:
        break;
    }
}

void ProfileVC::presentShareSheet() {
    auto sheet = std::make_shared<UIActivityViewController>(
        std::vector<std::string>{shareSentence + AppSettings::shared().storePageLink});
    // Where the sheet appears as a popover, as on a tablet, it needs an anchor before it is
    // presented. An empty rectangle at the middle serves: bounds of 820 by 1180 from the origin
    // give the point 410, 590.
    if (auto popover = sheet->popoverPresentationController()) {
        popover->setSourceView(view());
        const CGRect bounds = view()->bounds();
        popover->setSourceRect({bounds.midX(), bounds.midY(), 0, 0});
    }
    sheet->setCompletionWithItemsHandler([](std::optional<UIActivityViewController::ActivityType>,
                                            bool completed, const std::vector<std::string>&,
                                            std::optional<NSError>) {
        // A cancelled sheet also calls this handler, with completed false, and prints nothing.
        if (completed)
            platform::consoleLine("Complited");
    });
    present(sheet, true);
}
