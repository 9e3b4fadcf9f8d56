#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct UNNotificationContent {
    std::string title;
    std::string body;
    std::string categoryIdentifier;
};

struct UNNotificationRequest {
    std::string identifier;
    UNNotificationContent content;
};

// The local notifications of the application: requests waiting to fire and ones delivered.
// Nothing schedules any here; tests install a recording centre with current().
class UNUserNotificationCenter {
public:
    virtual ~UNUserNotificationCenter() = default;

    static std::shared_ptr<UNUserNotificationCenter> current();
    static void setCurrent(std::shared_ptr<UNUserNotificationCenter> center);

    // The completion runs on a thread of its own, not the main thread.
    virtual void
    getPendingNotificationRequests(std::function<void(std::vector<UNNotificationRequest>)> completion);
    virtual void add(const UNNotificationRequest& request);
    virtual void removePendingNotificationRequests(const std::vector<std::string>& identifiers);
    virtual void removeDeliveredNotifications(const std::vector<std::string>& identifiers);

    std::vector<UNNotificationRequest> pendingRequests() const;
    std::vector<UNNotificationRequest> deliveredNotifications() const;
    // Moves a pending request to the delivered list (what the system does when it fires).
    void deliver(const std::string& identifier);

protected:
    mutable std::mutex mutex_;
    std::vector<UNNotificationRequest> pending_;
    std::vector<UNNotificationRequest> delivered_;
};
