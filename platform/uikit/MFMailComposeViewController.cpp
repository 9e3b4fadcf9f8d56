/*
 * Shows a draft mail and hands it to the desktop as a mailto: address. The setters store the draft
 * and may be called before or after the view is loaded, since loadView copies the stored text into
 * the labels and later changes refresh them. The two buttons reach cancelTapped and sendTapped by
 * registered name, and both end in finish, which tells the delegate the outcome.
 */
#include "platform/uikit/MFMailComposeViewController.h"

#include <algorithm>

#include "platform/foundation/Console.h"
#include "platform/foundation/URL.h"
#include "platform/services/MailHandler.h"
#include "platform/services/URLOpener.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

// The names registered here must match the strings given to addTarget in loadView.
ZB_REGISTER_CLASS(MFMailComposeViewController, UIViewController) {
    c.method("cancelTapped", &MFMailComposeViewController::cancelTapped);
    c.method("sendTapped", &MFMailComposeViewController::sendTapped);
}

namespace {

// The separator goes in once there is text before it, so one recipient gets no comma and two give
// "a, b".
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::shared_ptr<UIButton> barButton(const std::string& title, bool bold) {
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::system);
    button->setTitle(title, UIControl::normal);
    button->setTitleColor(UIColor::systemBlue(), UIControl::normal);
    button->titleLabel()->setFont(bold ? UIFont::systemFont(17, UIFont::Weight::semibold)
                                       : UIFont::systemFont(17));
    return button;
}

std::shared_ptr<UIView> rule() {
    auto view = std::make_shared<UIView>();
    view->setBackgroundColor(UIColor::separator());
    return view;
}

} // namespace

// Having no shared handler counts as being unable to send.
bool MFMailComposeViewController::canSendMail() {
    auto handler = MailHandler::shared();
    return handler && handler->hasMailHandler();
}

void MFMailComposeViewController::setToRecipients(std::vector<std::string> recipients) {
    recipients_ = std::move(recipients);
    refreshTexts();
}

void MFMailComposeViewController::setSubject(std::string subject) {
    subject_ = std::move(subject);
    refreshTexts();
}

void MFMailComposeViewController::setMessageBody(std::string body, bool) {
    body_ = std::move(body);
    if (bodyView_)
        bodyView_->setText(body_);
    // The body's frame height is measured from its text, so new text needs a new layout pass.
    if (auto root = viewIfLoaded())
        root->setNeedsLayout();
}

std::string MFMailComposeViewController::mailtoAddress() const {
    // The leading :: picks the free function; without it the member of the same name would hide
    // it.
    return ::mailtoAddress(recipients_, subject_, body_);
}

void MFMailComposeViewController::loadView() {
    auto root = std::make_shared<UIView>();
    root->setBackgroundColor(UIColor::systemBackground());
    cancelButton_ = barButton("Cancel", false);
    sendButton_ = barButton("Send", true);
    // shared_from_this needs the controller to be owned by a shared_ptr already when its view
    // loads.
    cancelButton_->addTarget(shared_from_this(), "cancelTapped", UIControl::touchUpInside);
    sendButton_->addTarget(shared_from_this(), "sendTapped", UIControl::touchUpInside);
    titleLabel_ = std::make_shared<UILabel>();
    titleLabel_->setText("New Message");
    titleLabel_->setFont(UIFont::systemFont(17, UIFont::Weight::semibold));
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    toLabel_ = std::make_shared<UILabel>();
    subjectLabel_ = std::make_shared<UILabel>();
    for (const auto& label : {toLabel_, subjectLabel_}) {
        label->setFont(UIFont::systemFont(16));
        label->setTextColor(UIColor::label());
    }
    firstRule_ = rule();
    secondRule_ = rule();
    bodyView_ = std::make_shared<UILabel>();
    bodyView_->setFont(UIFont::systemFont(16));
    bodyView_->setTextColor(UIColor::label());
    // Zero lifts the line limit, so the body can wrap over as many lines as it needs.
    bodyView_->setNumberOfLines(0);
    bodyView_->setText(body_);
    for (const auto& view :
         std::vector<std::shared_ptr<UIView>>{cancelButton_, sendButton_, titleLabel_, toLabel_, firstRule_,
                                              subjectLabel_, secondRule_, bodyView_})
        root->addSubview(view);
    setView(root);
    // The recipient and subject labels have no text yet, and values set before loading were merely
    // stored.
    refreshTexts();
}

// Places the rows at fixed heights from the top and gives the body what remains. At width 390 the
// Send button starts at 310 and the title spans 80 to 310, exactly between the buttons.
void MFMailComposeViewController::viewDidLayoutSubviews() {
    auto root = viewIfLoaded();
    if (!root)
        return;
    const CGFloat width = root->bounds().size.width;
    const CGFloat margin = 16;
    const CGFloat top = 8;
    const CGFloat buttonWidth = 64;
    cancelButton_->setFrame({margin, top, buttonWidth, 44});
    sendButton_->setFrame({width - margin - buttonWidth, top, buttonWidth, 44});
    titleLabel_->setFrame({margin + buttonWidth, top, width - 2 * (margin + buttonWidth), 44});
    toLabel_->setFrame({margin, top + 52, width - 2 * margin, 36});
    // The rules are indented on the left but run to the right edge, so just one margin is taken
    // off.
    firstRule_->setFrame({margin, top + 90, width - margin, 0.5});
    subjectLabel_->setFrame({margin, top + 92, width - 2 * margin, 36});
    secondRule_->setFrame({margin, top + 130, width - margin, 0.5});
    // The body starts under the subject, as a composer's text does, however short it is.
    const CGFloat bodyWidth = width - 2 * margin;
    // The body starts at 152, and taking 160 off the height leaves 8 points below it: a view 600
    // high has room for 440. The maximum keeps a very short view from giving a negative height.
    const CGFloat room = std::max<CGFloat>(0, root->bounds().size.height - top - 152);
    const CGFloat needed = bodyView_->sizeThatFits({bodyWidth, 0}).height;
    bodyView_->setFrame({margin, top + 144, bodyWidth, std::min(room, needed)});
}

// The labels are null until loadView has run, so the setters can call this at any time.
void MFMailComposeViewController::refreshTexts() {
    if (toLabel_)
        toLabel_->setText("To: " + joined(recipients_));
    if (subjectLabel_)
        subjectLabel_->setText("Subject: " + subject_);
}

void MFMailComposeViewController::cancelTapped() {
    finish(MFMailComposeResult::cancelled, std::nullopt);
}

// Reports `sent` as soon as the opener accepts the address; whether the user then sends the mail
// is not known here. An address that does not parse, a missing opener and a refused open all end
// as `failed`.
void MFMailComposeViewController::sendTapped() {
    auto url = URL::string(mailtoAddress());
    auto opener = URLOpener::shared();
    if (!url || !opener || !opener->open(*url)) {
        platform::consoleLine("Mail could not be handed to the desktop's mail program");
        finish(MFMailComposeResult::failed, NSError{"The mail program could not be started."});
        return;
    }
    finish(MFMailComposeResult::sent, std::nullopt);
}

// The delegate is held weakly, so if it has gone the result is dropped. The sheet is not closed
// here.
void MFMailComposeViewController::finish(MFMailComposeResult result, std::optional<NSError> error) {
    if (auto delegate = mailComposeDelegate())
        delegate->mailComposeController(*this, result, std::move(error));
}
