/*
 * Shows a page of two formatted bullets with a mail button and a way out. Loading the view logs
 * that the page was opened and fills both labels through one helper; each appearance sets up the
 * bar and its "Close" item. The mail button leads either to an alert or to the system composer,
 * which reports back here as its delegate and is then closed. Both close actions dismiss the page
 * itself.
 */
#include "screens/HoldUpVC.h"

#include "data/AppSettings.h"
#include "data/FirebaseService.h"
#include "platform/foundation/Unicode.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "ui/ScreenHelpers.h"

ZB_REGISTER_CLASS(HoldUpVC, ParentViewController) {
    c.outlet("lblExclusiveFeatures", &HoldUpVC::lblExclusiveFeatures);
    c.outlet("lblWeListen", &HoldUpVC::lblWeListen);
    c.method("btnEmailWithSender:", &HoldUpVC::btnEmail);
    c.method("btnCloseWithSender:", &HoldUpVC::btnClose);
}

void HoldUpVC::viewDidLoad() {
    ParentViewController::viewDidLoad();
    FirebaseService::shared()->logEvent("deletingapp_icon", {});
    setBulletText("\u2022  Exclusive Features: Just around the corner!", "\u2022  Exclusive Features:", true);
    setBulletText("\u2022  We Listen: Your feedback shapes our future.", "\u2022  We Listen:", false);
}

void HoldUpVC::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    setNavigationBar("", true);
    setLeftBarButton("Close");
}

void HoldUpVC::leftBarButtonAction(const ObjectPtr&) {
    dismiss(true);
}

void HoldUpVC::setBulletText(const std::string& full, const std::string& bold, bool isFeatures) {
    NSMutableAttributedString text(full);
    // Attribute ranges count UTF-16 units, while find works on bytes. The bullet sign takes three
    // bytes but one unit, so the "Exclusive Features:" lead of 24 bytes is a range of 22 units
    // starting at 0.
    const NSRange whole{0, text.length()};
    text.addAttribute(NSAttributedString::Key::foregroundColor, UIColor::white(), whole);
    if (auto regular = UIFont::named("SFProRounded-Regular", 16))
        text.addAttribute(NSAttributedString::Key::font, regular, whole);
    // The bold font goes on after the regular one, so it replaces it over the lead. Without a
    // match or without the font, the text keeps what was set before.
    if (auto at = full.find(bold); at != std::string::npos)
        if (auto heavy = UIFont::named("SFProRounded-Bold", 16))
            text.addAttribute(
                NSAttributedString::Key::font, heavy,
                {platform::unicode::utf16Length(full.substr(0, at)), platform::unicode::utf16Length(bold)});
    auto label = (isFeatures ? lblExclusiveFeatures : lblWeListen).lock();
    if (!label)
        return;
    label->setAttributedText(text);
    label->setNumberOfLines(0);
    label->setTextAlignment(NSTextAlignment::left);
}

void HoldUpVC::btnEmail(const ObjectPtr&) {
    FirebaseService::shared()->logEvent("feedbackapp_icon", {});
    sendFeedbackMail();
}

void HoldUpVC::sendFeedbackMail() {
    // Asked before a composer is built, because the system composer cannot be used on a device
    // without a mail account.
    if (!MFMailComposeViewController::canSendMail()) {
        showAlert(*this, std::nullopt, "Device not found.", "Okay");
        return;
    }
    auto composer = std::make_shared<MFMailComposeViewController>();
    composer->setMailComposeDelegate(sharedAs<HoldUpVC>());
    composer->setToRecipients({AppSettings::shared().supportMailAddress});
    present(composer, true);
}

void HoldUpVC::btnClose(const ObjectPtr&) {
    dismiss(true);
}

void HoldUpVC::mailComposeController(MFMailComposeViewController& controller, MFMailComposeResult,
                                     std::optional<NSError>) {
    controller.dismiss(true);
}
