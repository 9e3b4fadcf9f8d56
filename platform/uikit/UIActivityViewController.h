#pragma once

#include "platform/foundation/Result.h"
#include "platform/uikit/UIAlertController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The share sheet for texts: "Copy" puts them on the clipboard, "Mail" hands them to the desktop's
// mail program as the body of a new mail (where one is set up), "Cancel" closes. It is drawn as an
// action sheet: rising from the bottom on phones, a popover at its source on tablets. The
// completion runs once the sheet has closed.
class UIActivityViewController : public UIAlertController {
    ZB_OBJECT(UIActivityViewController)
public:
    using ActivityType = std::string;
    static const ActivityType copyToPasteboard;
    static const ActivityType mail;
    using CompletionWithItemsHandler =
        std::function<void(std::optional<ActivityType> activityType, bool completed,
                           const std::vector<std::string>& returnedItems, std::optional<NSError> error)>;

    UIActivityViewController() = default;
    explicit UIActivityViewController(std::vector<std::string> activityItems);

    const std::vector<std::string>& activityItems() const { return items_; }
    void setCompletionWithItemsHandler(CompletionWithItemsHandler handler) {
        *completion_ = std::move(handler);
    }

private:
    std::vector<std::string> items_;
    std::shared_ptr<CompletionWithItemsHandler> completion_ = std::make_shared<CompletionWithItemsHandler>();
};
