/*
 * Keeps registrations in one list under a mutex and delivers by calling each matching observer's
 * selector on the posting thread. A post copies the list, then tests each entry under the lock but
 * calls the observer outside it, so a handler may itself add, remove or post. Removal also marks
 * the registration, because a post in progress still holds it in its copy.
 */
#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Console.h"

ZB_REGISTER_CLASS(Notification, NSObject) {}

namespace {
// Compares by owner without locking the weak pointer: a lock taken under the centre's mutex
// could end up owning the object, whose destructor may call back into the centre.
bool isSameObject(const WeakObjectPtr& weak, const ObjectPtr& object) {
    // Two pointers share an owner when neither orders before the other. A null object matches
    // nothing, so a post without a sender does not reach registrations bound to one.
    return object && !weak.expired() && !weak.owner_before(object) && !object.owner_before(weak);
}
} // namespace

Notification::Notification(NotificationName name, ObjectPtr object, NotificationUserInfo userInfo)
    : name_(std::move(name))
    , object_(std::move(object))
    , userInfo_(std::move(userInfo)) {}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const ObjectPtr& observer, const Selector& selector,
                                     const NotificationName& name, const ObjectPtr& object) {
    if (!observer)
        return;
    // The platform would crash at the first post; a wiring mistake is named here instead.
    if (!observer->responds(selector))
        platform::consoleLine("NotificationCenter: " + observer->className() + " has no method \"" +
                              selector + "\" for \"" + name + "\"");
    // The raw pointer is only compared, never dereferenced. In the observer's destructor the weak
    // pointer has already expired, yet removeObserver must still find the entry. The last flag
    // tells "any sender" from a sender that has since gone.
    auto registration = std::make_shared<Registration>(
        Registration{observer.get(), observer, selector, name, object, object == nullptr});
    std::lock_guard lock(mutex_);
    registrations_.push_back(std::move(registration));
}

void NotificationCenter::post(const NotificationName& name, const ObjectPtr& object,
                              NotificationUserInfo userInfo) {
    post(std::make_shared<Notification>(name, object, std::move(userInfo)));
}

void NotificationCenter::post(const std::shared_ptr<Notification>& notification) {
    std::vector<RegistrationPtr> snapshot;
    {
        std::lock_guard lock(mutex_);
        // Registrations whose observer has gone are dropped on the way.
        std::erase_if(registrations_, [](const RegistrationPtr& r) { return r->observer.expired(); });
        snapshot = registrations_;
    }
    for (const auto& r : snapshot) {
        ObjectPtr observer;
        {
            std::lock_guard lock(mutex_);
            if (r->removed)
                continue;
            if (!r->name.empty() && r->name != notification->name())
                continue;
            if (!r->anyObject && !isSameObject(r->object, notification->object()))
                continue;
            // The strong reference keeps the observer alive during the call. It is declared
            // outside the locked block because, if it turns out to be the last one, the destructor
            // runs on its release and may call removeObserver, which needs the mutex.
            observer = r->observer.lock();
        }
        if (observer)
            observer->perform(r->selector, notification);
    }
}

void NotificationCenter::removeWhere(const std::function<bool(const Registration&)>& match) {
    std::lock_guard lock(mutex_);
    // The predicate runs with the mutex held, so it must not call back into the centre.
    std::erase_if(registrations_, [&](const RegistrationPtr& r) {
        if (!match(*r))
            return false;
        r->removed = true;
        return true;
    });
}

void NotificationCenter::removeObserver(const NSObject* observer) {
    if (observer)
        removeWhere([observer](const Registration& r) { return r.identity == observer; });
}

void NotificationCenter::removeObserver(const NSObject* observer, const NotificationName& name,
                                        const ObjectPtr& object) {
    if (!observer)
        return;
    removeWhere([&](const Registration& r) {
        if (r.identity != observer || (!name.empty() && r.name != name))
            return false;
        // Naming a sender leaves the observer's registrations for any sender in place.
        return !object || (!r.anyObject && isSameObject(r.object, object));
    });
}

std::size_t NotificationCenter::registrationCount(const NSObject* observer) const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& r : registrations_)
        if (r->identity == observer && !r->observer.expired())
            ++count;
    return count;
}
