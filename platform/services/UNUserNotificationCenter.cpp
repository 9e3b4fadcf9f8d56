/*
 * Keeps two lists of notification requests in memory, pending and delivered, both guarded by one
 * mutex. A request enters through add(), and deliver() moves it from the first list to the second.
 * Readers get copies made under the lock, so they can walk a list while other threads change the
 * centre. The mutex is not recursive, so a method that holds it must not call another that locks
 * it.
 */
#include "platform/services/UNUserNotificationCenter.h"

#include "platform/foundation/ServiceSlot.h"

#include <algorithm>
#include <thread>

namespace {
ServiceSlot<UNUserNotificationCenter>& slot() {
    static ServiceSlot<UNUserNotificationCenter> center(
        [] { return std::make_shared<UNUserNotificationCenter>(); });
    return center;
}

// Takes no lock of its own: the lists passed in are the guarded ones, so the caller must already
// hold mutex_. Identifiers that match nothing are ignored.
void removeIdentifiers(std::vector<UNNotificationRequest>& list,
                       const std::vector<std::string>& identifiers) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const UNNotificationRequest& r) {
                                  return std::find(identifiers.begin(), identifiers.end(), r.identifier) !=
                                         identifiers.end();
                              }),
               list.end());
}
} // namespace

std::shared_ptr<UNUserNotificationCenter> UNUserNotificationCenter::current() {
    return slot().get();
}

void UNUserNotificationCenter::setCurrent(std::shared_ptr<UNUserNotificationCenter> center) {
    slot().set(std::move(center));
}

void UNUserNotificationCenter::getPendingNotificationRequests(
    std::function<void(std::vector<UNNotificationRequest>)> completion) {
    if (!completion)
        return;
    // The capture is filled on the calling thread, so the completion sees the requests as they
    // were at the call. The new thread holds its own copy and never touches the centre, which may
    // be gone by then. An exception leaving the completion would end the program.
    std::thread([requests = pendingRequests(), completion = std::move(completion)]() mutable {
        completion(std::move(requests));
    }).detach();
}

void UNUserNotificationCenter::add(const UNNotificationRequest& request) {
    std::lock_guard lock(mutex_);
    // Removing first keeps identifiers unique among the pending requests: adding "a" again
    // replaces the old "a" and puts the new one last.
    removeIdentifiers(pending_, {request.identifier});
    pending_.push_back(request);
}

void UNUserNotificationCenter::removePendingNotificationRequests(
    const std::vector<std::string>& identifiers) {
    std::lock_guard lock(mutex_);
    removeIdentifiers(pending_, identifiers);
}

void UNUserNotificationCenter::removeDeliveredNotifications(const std::vector<std::string>& identifiers) {
    std::lock_guard lock(mutex_);
    removeIdentifiers(delivered_, identifiers);
}

std::vector<UNNotificationRequest> UNUserNotificationCenter::pendingRequests() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

std::vector<UNNotificationRequest> UNUserNotificationCenter::deliveredNotifications() const {
    std::lock_guard lock(mutex_);
    return delivered_;
}

void UNUserNotificationCenter::deliver(const std::string& identifier) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const UNNotificationRequest& r) { return r.identifier == identifier; });
    if (it == pending_.end())
        return;
    // The copy must come before the erase, which invalidates the iterator. Delivered requests are
    // not checked for duplicates, so one added and delivered twice is listed twice.
    delivered_.push_back(*it);
    pending_.erase(it);
}
