/*
 * Maps reuse identifiers to recipes and builds a fresh view from one on request. Registering an
 * identifier again replaces its earlier recipe, of either kind. The caller's `fits` test decides
 * whether the built object is returned, which is what lets the header's template cast it
 * statically.
 */
#include "platform/uikit/ReusableViewRegistry.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/nib/UINib.h"

void ReusableViewRegistry::registerNib(const std::string& identifier, const std::shared_ptr<UINib>& nib) {
    registrations_[identifier] = {nib, {}};
}

void ReusableViewRegistry::registerClass(const std::string& identifier, const std::string& className) {
    registrations_[identifier] = {nullptr, className};
}

ObjectPtr ReusableViewRegistry::make(const std::string& identifier,
                                     const std::function<bool(const NSObject&)>& fits,
                                     const std::string& kind) const {
    auto it = registrations_.find(identifier);
    if (it == registrations_.end())
        return nullptr;
    const Registration& registration = it->second;
    // A null nib marks a class registration. An object of the wrong class gives null here without
    // a console line, unlike the nib path.
    if (!registration.nib) {
        auto object = ClassRegistry::shared().create(registration.className);
        return object && fits(*object) ? object : nullptr;
    }
    auto objects = registration.nib->instantiate(nullptr);
    if (!objects)
        return nullptr;
    if (!objects->empty() && objects->front() && fits(*objects->front()))
        return objects->front();
    platform::consoleLine("Interface file " + registration.nib->origin() + ": its first object is not a " +
                          kind);
    return nullptr;
}
