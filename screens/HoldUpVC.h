#pragma once

#include "platform/uikit/MFMailComposeViewController.h"
#include "ui/ParentViewController.h"

#include <memory>
#include <string>

class UILabel;

// The page the "DELETING APP?" quick action opens: what is coming, that feedback is heard, a
// button to write to the maker and one to close.
class HoldUpVC : public ParentViewController, public MFMailComposeViewControllerDelegate {
    ZB_OBJECT(HoldUpVC)
public:
    using ParentViewController::ParentViewController;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void leftBarButtonAction(const ObjectPtr& sender) override;

    void setBulletText(const std::string& full, const std::string& bold, bool isFeatures);
    void btnEmail(const ObjectPtr& sender);
    virtual void sendFeedbackMail();
    void btnClose(const ObjectPtr& sender);
    void mailComposeController(MFMailComposeViewController& controller, MFMailComposeResult result,
                               std::optional<NSError> error) override;

    std::weak_ptr<UILabel> lblExclusiveFeatures;
    std::weak_ptr<UILabel> lblWeListen;
};
