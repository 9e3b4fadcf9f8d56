#include "platform/uikit/ShortcutItemPublisher.h"

namespace {

std::shared_ptr<ShortcutItemPublisher>& installed() {
    static std::shared_ptr<ShortcutItemPublisher> publisher;
    return publisher;
}

} // namespace

std::shared_ptr<ShortcutItemPublisher> ShortcutItemPublisher::shared() {
    return installed();
}

void ShortcutItemPublisher::setShared(std::shared_ptr<ShortcutItemPublisher> publisher) {
    installed() = std::move(publisher);
}
