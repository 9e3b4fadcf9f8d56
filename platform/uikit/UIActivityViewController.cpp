/*
 * Builds the share sheet as an action sheet whose message is the shared text. The constructor adds
 * all the actions, and each one ends by calling the same report function, which passes the outcome
 * to the completion handler. The handler sits in a shared holder, so the actions can reach it
 * without the controller.
 */
#include "platform/uikit/UIActivityViewController.h"

#include "platform/foundation/Console.h"
#include "platform/services/MailHandler.h"
#include "platform/services/URLOpener.h"
#include "platform/uikit/MFMailComposeViewController.h"
#include "platform/uikit/UIPasteboard.h"

ZB_REGISTER_CLASS(UIActivityViewController, UIAlertController) {}

const UIActivityViewController::ActivityType UIActivityViewController::copyToPasteboard =
    "com.apple.UIKit.activity.CopyToPasteboard";
const UIActivityViewController::ActivityType UIActivityViewController::mail = "com.apple.UIKit.activity.Mail";

namespace {

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    // The newline depends on the text so far, so empty items at the front leave no blank line,
    // while "a", "" and "b" keep one between them.
    for (const auto& item : items)
        text += (text.empty() ? "" : "\n") + item;
    return text;
}

} // namespace

UIActivityViewController::UIActivityViewController(std::vector<std::string> activityItems)
    : UIAlertController(std::nullopt, joined(activityItems), Style::actionSheet)
    , items_(std::move(activityItems)) {
    // The handlers run after the sheet has closed, when it may be gone: they hold what they need.
    auto completion = completion_;
    // Taken from items_, since the parameter has been moved from by now; the base class read it
    // earlier, before the members were set.
    const std::string text = joined(items_);
    // The holder is captured, not the handler in it, so a handler set after construction is still
    // the one called.
    auto report = [completion](std::optional<ActivityType> activity, bool completed,
                               std::optional<NSError> error = std::nullopt) {
        if (*completion)
            (*completion)(std::move(activity), completed, {}, std::move(error));
    };
    addAction(std::make_shared<UIAlertAction>("Copy", UIAlertAction::Style::defaultStyle,
                                              [report, text](const std::shared_ptr<UIAlertAction>&) {
                                                  UIPasteboard::general()->setString(text);
                                                  report(copyToPasteboard, true);
                                              }));
    // Checked once, when the sheet is made; later changes to the mail setup do not add or remove
    // the action.
    if (MFMailComposeViewController::canSendMail())
        addAction(std::make_shared<UIAlertAction>(
            "Mail", UIAlertAction::Style::defaultStyle,
            [report, text](const std::shared_ptr<UIAlertAction>&) {
                auto url = URL::string(mailtoAddress({}, "", text));
                auto opener = URLOpener::shared();
                if (url && opener && opener->open(*url)) {
                    // Completed means that the opener accepted the address, not that a mail was
                    // sent.
                    report(mail, true);
                } else {
                    platform::consoleLine(
                        "Share: the mail could not be handed to the desktop's mail program");
                    report(mail, false, NSError{"The mail program could not be started."});
                }
            }));
    // Cancelling reports no activity and no error, which sets it apart from a failed mail, also
    // not completed.
    addAction(std::make_shared<UIAlertAction>(
        "Cancel", UIAlertAction::Style::cancel,
        [report](const std::shared_ptr<UIAlertAction>&) { report(std::nullopt, false); }));
}
