/*
 * Shows the rating card in a window of its own and takes it down when the card reports a choice.
 * window_ also serves as the sign that a card is up: requestReview fills it after its checks, and
 * close, run by the card's completion, empties it. The window that was key before is remembered
 * weakly, so that it can become key again if it still exists.
 */
#include "platform/uikit/StoreReviewPrompt.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/uikit/StoreReviewViewController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

namespace {
std::string displayName() {
    // A missing dictionary, a missing key and a value that is not a string all end in the fallback
    // name.
    if (auto info = Bundle::main().infoDictionary()) {
        auto it = info->find("CFBundleDisplayName");
        if (it != info->end())
            if (const std::string* name = it->second.asString())
                return *name;
    }
    return "this app";
}
} // namespace

StoreReviewPrompt::StoreReviewPrompt(StoreReviewHistory history)
    : history_(std::move(history)) {}

StoreReviewPrompt::~StoreReviewPrompt() {
    if (window_)
        window_->setHidden(true);
}

std::shared_ptr<StoreReviewViewController> StoreReviewPrompt::card() const {
    return window_ ? std::dynamic_pointer_cast<StoreReviewViewController>(window_->rootViewController())
                   : nullptr;
}

void StoreReviewPrompt::requestReview(const std::shared_ptr<UIWindowScene>& scene) {
    if (!scene)
        return;
    if (window_) {
        platform::consoleLine("Store review: not shown, the rating card is already up");
        return;
    }
    // The history is asked last, so a request without a scene or with a card already up never
    // reaches it.
    if (!history_.admitPrompt()) {
        platform::consoleLine("Store review: not shown, three prompts were shown in the last 365 days");
        return;
    }
    auto controller = std::make_shared<StoreReviewViewController>(displayName(), UIImage::named("AppIcon"));
    controller->setCompletion([this](int rating) { close(rating); });
    // This has to be read before makeKeyAndVisible() below makes the card's window the key one.
    previousKeyWindow_ = UIApplication::shared()->keyWindow();
    window_ = std::make_shared<UIWindow>(UIScreen::main()->bounds());
    window_->setWindowScene(scene);
    window_->setRootViewController(controller);
    window_->makeKeyAndVisible();
}

// Moving window_ into the queued block empties it at once, so card() gives null and a new request
// can pass the first checks even before the old window is released.
void StoreReviewPrompt::close(int rating) {
    platform::consoleLine(rating > 0 ? "Store review: " + std::to_string(rating) + " of 5 stars chosen"
                                     : std::string("Store review: \"Not Now\" chosen"));
    window_->setHidden(true);
    if (auto previous = previousKeyWindow_.lock())
        previous->makeKeyWindow();
    // The tap that closes the card is still being delivered by its window; the window goes once
    // that is over.
    DispatchQueue::main().async([window = std::move(window_)] {});
}
