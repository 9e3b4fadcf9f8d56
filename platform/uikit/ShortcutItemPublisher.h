#pragma once

#include <memory>
#include <vector>

class UIApplicationShortcutItem;

// Shows the application's quick actions outside it (the desktop writes them into its launcher
// entry); UIApplication hands it the whole list each time the list is set.
class ShortcutItemPublisher {
public:
    virtual ~ShortcutItemPublisher() = default;
    virtual void publish(const std::vector<std::shared_ptr<UIApplicationShortcutItem>>& items) = 0;

    // None installed: the list stays inside the application.
    static std::shared_ptr<ShortcutItemPublisher> shared();
    static void setShared(std::shared_ptr<ShortcutItemPublisher> publisher);
};
