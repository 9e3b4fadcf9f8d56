#pragma once

#include "platform/uikit/MFMailComposeViewController.h"
#include "ui/ParentViewController.h"

#include <memory>

class GenericLabel;
class NSLayoutConstraint;
class UIButton;
class UILongPressGestureRecognizer;
class UISwitch;

// The "General" page of the settings: the sound switch, the bug-report and contact mails, the legal
// pages, the application's page in the desktop's settings, the version line and the footer; a
// long press on `btnGeneral` offers the crash-reporter test.
class GeneralVC : public ParentViewController, public MFMailComposeViewControllerDelegate {
    ZB_OBJECT(GeneralVC)
public:
    using ParentViewController::ParentViewController;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void leftBarButtonAction(const ObjectPtr& sender) override;

    void setupView();
    void setMadeWithLoveText();
    void btnSwitchValueChange(const ObjectPtr& sender);
    void btnGeneralOptionsClicked(const ObjectPtr& sender);
    void sendReportBugMail();
    void sendContactMail();
    void mailComposeController(MFMailComposeViewController& controller, MFMailComposeResult result,
                               std::optional<NSError> error) override;
    void openAppSettings();
    void doCrash(const std::shared_ptr<UILongPressGestureRecognizer>& sender);

    // The body of the "Report Bug" mail for this device and version.
    static std::string reportBugBody();

    std::weak_ptr<GenericLabel> lblMadeWithLove;
    std::weak_ptr<GenericLabel> lblAppVersionValue;
    std::weak_ptr<UISwitch> mySwitch;
    std::weak_ptr<UIButton> btnGeneral;
    std::weak_ptr<NSLayoutConstraint> cnLeadingOfGeneral;
    // Runs when the interface file connects the outlet.
    void lblAppVersionValueDidSet();

private:
    void presentMail(const std::optional<std::string>& subject, const std::optional<std::string>& body);
};
