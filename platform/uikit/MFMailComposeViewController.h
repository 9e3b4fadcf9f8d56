#pragma once

#include "platform/foundation/Result.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MFMailComposeViewController;
class UIButton;
class UILabel;

enum class MFMailComposeResult { cancelled, saved, sent, failed };

class MFMailComposeViewControllerDelegate {
public:
    virtual ~MFMailComposeViewControllerDelegate() = default;
    virtual void mailComposeController(MFMailComposeViewController& controller, MFMailComposeResult result,
                                       std::optional<NSError> error) {}
};

// The mail composer: an in-app sheet with the recipients, the subject and the body. Send hands
// a mailto: address to the desktop's mail program and reports `sent`; Cancel reports `cancelled`.
// The delegate closes the sheet.
class MFMailComposeViewController : public UIViewController {
    ZB_OBJECT(MFMailComposeViewController)
public:
    MFMailComposeViewController() = default;

    // True when the desktop has a program for mailto: links.
    static bool canSendMail();

    std::shared_ptr<MFMailComposeViewControllerDelegate> mailComposeDelegate() const {
        return delegate_.lock();
    }
    void setMailComposeDelegate(const std::weak_ptr<MFMailComposeViewControllerDelegate>& delegate) {
        delegate_ = delegate;
    }
    void setToRecipients(std::vector<std::string> recipients);
    void setSubject(std::string subject);
    void setMessageBody(std::string body, bool isHTML);

    const std::vector<std::string>& toRecipients() const { return recipients_; }
    const std::string& subject() const { return subject_; }
    const std::string& messageBody() const { return body_; }
    // The address Send hands on.
    std::string mailtoAddress() const;

    void loadView() override;
    void viewDidLayoutSubviews() override;

    void cancelTapped();
    void sendTapped();

private:
    void finish(MFMailComposeResult result, std::optional<NSError> error);
    void refreshTexts();

    std::weak_ptr<MFMailComposeViewControllerDelegate> delegate_;
    std::vector<std::string> recipients_;
    std::string subject_;
    std::string body_;
    std::shared_ptr<UIButton> cancelButton_;
    std::shared_ptr<UIButton> sendButton_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> toLabel_;
    std::shared_ptr<UILabel> subjectLabel_;
    std::shared_ptr<UIView> firstRule_;
    std::shared_ptr<UIView> secondRule_;
    std::shared_ptr<UILabel> bodyView_;
};
