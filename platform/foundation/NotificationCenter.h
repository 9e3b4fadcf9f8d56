#pragma once

#include "platform/foundation/Object.h"

#include <any>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using NotificationName = std::string;
// Values of any type may ride along (a keyboard frame as a CGRect, a flag as a bool).
using NotificationUserInfo = std::map<std::string, std::any>;

// What an observer receives: the name, the sender (may be empty) and the user info.
class Notification : public NSObject {
    ZB_OBJECT(Notification)
public:
    Notification() = default;
    Notification(NotificationName name, ObjectPtr object, NotificationUserInfo userInfo);

    const NotificationName& name() const { return name_; }
    const ObjectPtr& object() const { return object_; }
    const NotificationUserInfo& userInfo() const { return userInfo_; }

private:
    NotificationName name_;
    ObjectPtr object_;
    NotificationUserInfo userInfo_;
};

// Synchronous notifications by name. Observers are held weakly and called through a
// registered selector that takes the notification.
class NotificationCenter {
public:
    static NotificationCenter& defaultCenter();
    NotificationCenter() = default;

    // Adds one registration per call, a repeated one included. An empty name matches every
    // name; a null object matches every sender, otherwise only that sender.
    void addObserver(const ObjectPtr& observer, const Selector& selector, const NotificationName& name,
                     const ObjectPtr& object = nullptr);

    // Delivers on the calling thread to every live registration that matches, in
    // registration order, before it returns. Registrations removed during the delivery are
    // skipped; ones added during it wait for the next post.
    void post(const NotificationName& name, const ObjectPtr& object = nullptr,
              NotificationUserInfo userInfo = {});
    void post(const std::shared_ptr<Notification>& notification);

    // Every registration of the observer. The raw-pointer form lets a destructor remove itself.
    void removeObserver(const NSObject* observer);
    void removeObserver(const ObjectPtr& observer) { removeObserver(observer.get()); }
    // The observer's registrations for that name (an empty name: any name) and that sender
    // (null: any sender).
    void removeObserver(const NSObject* observer, const NotificationName& name,
                        const ObjectPtr& object = nullptr);
    void removeObserver(const ObjectPtr& observer, const NotificationName& name,
                        const ObjectPtr& object = nullptr) {
        removeObserver(observer.get(), name, object);
    }

    // Live registrations (those whose observer still exists) of an observer, for any name.
    std::size_t registrationCount(const NSObject* observer) const;

private:
    struct Registration {
        const NSObject* identity;
        WeakObjectPtr observer;
        Selector selector;
        NotificationName name;
        WeakObjectPtr object;
        bool anyObject;
        bool removed = false;
    };
    using RegistrationPtr = std::shared_ptr<Registration>;

    void removeWhere(const std::function<bool(const Registration&)>& match);

    mutable std::mutex mutex_;
    std::vector<RegistrationPtr> registrations_;
};
