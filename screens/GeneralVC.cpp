/*
 * Runs a page of settings whose buttons share one handler that tells them apart by tag. The sound
 * switch shows and flips a flag in the user defaults. Both mail options go through one composer
 * routine, with this screen as the delegate that closes it, and the legal options present one web
 * page screen told which page to show. A long press leads to a confirmation before the crash test.
 */
#include "screens/GeneralVC.h"

#include "data/AppSettings.h"
#include "data/DeviceModelName.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Unicode.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/CrashReporter.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UILongPressGestureRecognizer.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISwitch.h"
#include "screens/CMSVC.h"
#include "ui/GenericLabel.h"
#include "ui/Globals.h"
#include "ui/ScreenHelpers.h"

ZB_REGISTER_CLASS(GeneralVC, ParentViewController) {
    c.outlet("lblMadeWithLove", &GeneralVC::lblMadeWithLove);
    c.outlet("lblAppVersionValue", &GeneralVC::lblAppVersionValue, &GeneralVC::lblAppVersionValueDidSet);
    c.outlet("mySwitch", &GeneralVC::mySwitch);
    c.outlet("btnGeneral", &GeneralVC::btnGeneral);
    c.outlet("cnLeadingOfGeneral", &GeneralVC::cnLeadingOfGeneral);
    c.method("btnSwitchValueChangeWithSender:", &GeneralVC::btnSwitchValueChange);
    c.method("btnGeneralOptionsClickedWithSender:", &GeneralVC::btnGeneralOptionsClicked);
    c.method("doCrashWithSender:", &GeneralVC::doCrash);
}

namespace {

const std::string soundKey = "isSoundEnable";
// One code point beyond the basic plane: four bytes in UTF-8 and two units in UTF-16, which
// matters to the range in setMadeWithLoveText.
const std::string heart = "\U001002B5";

// Gives nothing both when the key is absent and when its value isn't a boolean, so callers can
// tell "never set" from "off".
std::optional<bool> storedSound() {
    auto stored = userDefaults().object(soundKey);
    if (!stored || !stored->asBool())
        return std::nullopt;
    return *stored->asBool();
}

} // namespace

// Runs when the outlet is connected, ahead of viewDidLoad. Without a known version the label reads
// just "Version ".
void GeneralVC::lblAppVersionValueDidSet() {
    if (auto label = lblAppVersionValue.lock())
        label->setText("Version " + appVersion().value_or(""));
}

void GeneralVC::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setupView();
}

void GeneralVC::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    setNavigationBar("General", true);
    setLeftBarButton("\U00100189 Settings");
}

// The leading constant is put to 20 after each layout pass, whatever value the interface file gave
// it.
void GeneralVC::viewDidLayoutSubviews() {
    ParentViewController::viewDidLayoutSubviews();
    if (auto leading = cnLeadingOfGeneral.lock())
        leading->setConstant(20);
}

void GeneralVC::leftBarButtonAction(const ObjectPtr&) {
    dismiss(true);
}

void GeneralVC::setupView() {
    setMadeWithLoveText();
    // With no stored flag the switch shows off; it is set without animation because the screen
    // isn't visible yet.
    if (auto toggle = mySwitch.lock())
        toggle->setOn(storedSound().value_or(false), false);
    auto press = std::make_shared<UILongPressGestureRecognizer>(shared_from_this(), "doCrashWithSender:");
    // Two seconds, far longer than a tap, keep the crash prompt from coming up by accident.
    press->setMinimumPressDuration(2.0);
    if (auto button = btnGeneral.lock())
        button->addGestureRecognizer(press);
}

void GeneralVC::setMadeWithLoveText() {
    const std::string text = "Made with " + heart + " from Zorbello";
    NSMutableAttributedString attributed(text);
    // find counts UTF-8 bytes but attributed ranges count UTF-16 units, so both parts of the range
    // are converted. Here the ten characters before the symbol give location 10, and the symbol
    // itself gives length 2; its byte length of 4 would colour two units too many.
    const std::size_t at = text.find(heart);
    attributed.addAttribute(
        NSAttributedString::Key::foregroundColor, UIColor::white(),
        {platform::unicode::utf16Length(text.substr(0, at)), platform::unicode::utf16Length(heart)});
    if (auto label = lblMadeWithLove.lock())
        label->setAttributedText(attributed);
}

void GeneralVC::btnSwitchValueChange(const ObjectPtr& sender) {
    auto toggle = std::dynamic_pointer_cast<UISwitch>(sender);
    auto stored = storedSound();
    if (!stored)
        return;
    // The new value is the opposite of the stored one, not the position the switch reports; the
    // switch is then set to match, so the two agree.
    userDefaults().set(Value(!*stored), soundKey);
    if (toggle)
        toggle->setOn(!*stored);
}

void GeneralVC::btnGeneralOptionsClicked(const ObjectPtr& sender) {
    auto view = std::dynamic_pointer_cast<UIView>(sender);
    if (!view)
        return;
    // The page type is set before presentation, so it is in place when the page loads its content.
    // The page gets its own navigation controller, which supplies its bar. Capturing this is
    // enough, as the lambda is used only within this call.
    auto showPage = [this](CMSType type) {
        auto page = instantiateFromNib<CMSVC>();
        page->cmsType = type;
        present(std::make_shared<UINavigationController>(page), true);
    };
    // The numbers are the tags given to the buttons in the interface file and must change together
    // with it; an unlisted tag does nothing.
    switch (view->tag()) {
    case 3:
        sendReportBugMail();
        break;
    case 4:
        sendContactMail();
        break;
    case 5:
        showPage(CMSType::privacyPolicy);
        break;
    case 6:
        showPage(CMSType::termsOfUse);
        break;
    case 7:
        openAppSettings();
        break;
    default:
        break;
    }
}

// The seven line breaks leave room for the user's description between the opening sentence and the
// device details. An unknown version leaves its place blank.
std::string GeneralVC::reportBugBody() {
    return "Hi! I am reporting a bug. What\u2019s happening is..." + std::string(7, '\n') +
           "\u201CMy phone is " + modelName() + " & " + UIDevice::current()->systemVersion() +
           ". My Zorbello App Version is " + appVersion().value_or("") + "\"";
}

// Shared by both mails: an absent subject or body leaves that field of the composer untouched, so
// the contact mail opens with only the recipient filled in.
void GeneralVC::presentMail(const std::optional<std::string>& subject,
                            const std::optional<std::string>& body) {
    // Has to come first, as the system's composer can't be used on a device with no mail set up;
    // the user gets an alert in its place.
    if (!MFMailComposeViewController::canSendMail()) {
        showAlert(*this, std::nullopt, "Device not found.", "Okay");
        return;
    }
    auto composer = std::make_shared<MFMailComposeViewController>();
    composer->setMailComposeDelegate(sharedAs<GeneralVC>());
    if (subject)
        composer->setSubject(*subject);
    composer->setToRecipients({AppSettings::shared().supportMailAddress});
    // The false marks the body as plain text; as HTML the line breaks of the bug report would
    // collapse.
    if (body)
        composer->setMessageBody(*body, false);
    present(composer, true);
}

void GeneralVC::sendReportBugMail() {
    presentMail("Report Bug", reportBugBody());
}

void GeneralVC::sendContactMail() {
    presentMail(std::nullopt, std::nullopt);
}

// The composer doesn't close itself, so it is dismissed here in every case, whether the mail was
// sent, saved, cancelled or failed.
void GeneralVC::mailComposeController(MFMailComposeViewController& controller, MFMailComposeResult,
                                      std::optional<NSError>) {
    controller.dismiss(true);
}

// Builds the address from the system's settings prefix and this application's own identifier. Each
// step that can fail, from the identifier to the check that the system can open the result, ends
// the call without a message.
void GeneralVC::openAppSettings() {
    auto identifier = Bundle::main().bundleIdentifier();
    if (!identifier)
        return;
    auto url = URL::string(UIApplication::openSettingsURLString + *identifier);
    if (!url)
        return;
    auto application = UIApplication::shared();
    if (application->canOpenURL(*url))
        application->open(*url);
}

// A long press calls its target more than once: when it is recognised, while the finger moves and
// when it lifts. The check for an alert already on screen lets the first call through and drops
// the others, which would otherwise try to present a second alert.
void GeneralVC::doCrash(const std::shared_ptr<UILongPressGestureRecognizer>&) {
    if (std::dynamic_pointer_cast<UIAlertController>(presentedViewController()))
        return;
    // Only "Yes" crashes the application; "No" has an empty handler and just closes the alert.
    showAlert(*this, std::nullopt, "Make Crash On Firebase", "Yes",
              [](const std::shared_ptr<UIAlertAction>&) { CrashReporter::crash(); }, "No", {});
}
