/*
 * Keeps one publisher for the whole process in a function-local slot, made on first use, that the
 * static getter and setter share.
 */
#include "platform/uikit/ShortcutItemPublisher.h"

#include "platform/foundation/ServiceSlot.h"

namespace {

ServiceSlot<ShortcutItemPublisher>& installed() {
    static ServiceSlot<ShortcutItemPublisher> publisher;
    return publisher;
}

} // namespace

std::shared_ptr<ShortcutItemPublisher> ShortcutItemPublisher::shared() {
    return installed().get();
}

void ShortcutItemPublisher::setShared(std::shared_ptr<ShortcutItemPublisher> publisher) {
    installed().set(std::move(publisher));
}
