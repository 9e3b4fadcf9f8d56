/*
 * Logs each call as a line of text, then lets the base class do the removals. A pending query is
 * answered from a new thread, so the call log and the same-thread flag are accessed under a mutex.
 * The threads stay in a list until they are joined, at the latest by the destructor.
 */
#include "tests/support/RecordingNotificationCenter.h"

namespace testsupport {

namespace {
std::string joined(const std::vector<std::string>& identifiers) {
    std::string out;
    for (const auto& id : identifiers)
        out += (out.empty() ? "" : ",") + id;
    return out;
}
} // namespace

RecordingNotificationCenter::~RecordingNotificationCenter() {
    // The query threads use this object, and destroying a std::thread that is still joinable ends
    // the program.
    waitForQueries();
}

void RecordingNotificationCenter::record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void RecordingNotificationCenter::getPendingNotificationRequests(
    std::function<void(std::vector<UNNotificationRequest>)> completion) {
    record("getPending");
    auto caller = std::this_thread::get_id();
    // The pending requests are copied here, on the caller's thread, so removals made after this
    // call don't change the answer.
    queries_.emplace_back(
        [this, caller, requests = pendingRequests(), completion = std::move(completion)]() mutable {
            {
                std::lock_guard lock(mutex_);
                // Sticky: one answer on the asking thread keeps it true.
                sameThread_ = sameThread_ || std::this_thread::get_id() == caller;
            }
            if (completion)
                completion(std::move(requests));
        });
}

void RecordingNotificationCenter::removePendingNotificationRequests(
    const std::vector<std::string>& identifiers) {
    record("removePending " + joined(identifiers));
    UNUserNotificationCenter::removePendingNotificationRequests(identifiers);
}

void RecordingNotificationCenter::removeDeliveredNotifications(const std::vector<std::string>& identifiers) {
    record("removeDelivered " + joined(identifiers));
    UNUserNotificationCenter::removeDeliveredNotifications(identifiers);
}

// Must not be called from a completion, which would make a thread join itself.
void RecordingNotificationCenter::waitForQueries() {
    for (auto& t : queries_)
        if (t.joinable())
            t.join();
    queries_.clear();
}

std::vector<std::string> RecordingNotificationCenter::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

bool RecordingNotificationCenter::answeredOnCallingThread() const {
    std::lock_guard lock(mutex_);
    return sameThread_;
}

} // namespace testsupport
