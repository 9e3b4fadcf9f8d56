#pragma once

#include "platform/services/UNUserNotificationCenter.h"

#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A notification centre that records the calls made on it, in order ("removeDelivered a,b",
// "removePending a,b", "getPending"). The pending query answers on a thread of its own, as
// the system does; waitForQueries() joins those threads.
class RecordingNotificationCenter : public UNUserNotificationCenter {
public:
    ~RecordingNotificationCenter() override;

    void getPendingNotificationRequests(
        std::function<void(std::vector<UNNotificationRequest>)> completion) override;
    void removePendingNotificationRequests(const std::vector<std::string>& identifiers) override;
    void removeDeliveredNotifications(const std::vector<std::string>& identifiers) override;

    void waitForQueries();
    std::vector<std::string> calls() const;
    // Whether a query's completion ran on the thread that asked.
    bool answeredOnCallingThread() const;

private:
    void record(std::string call);

    std::vector<std::string> calls_;
    std::vector<std::thread> queries_;
    bool sameThread_ = false;
};

} // namespace testsupport
