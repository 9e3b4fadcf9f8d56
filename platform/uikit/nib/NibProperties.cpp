/*
 * Keeps a process-wide registry of extra properties and protocol outlets, keyed by class address
 * and then by name. Registration writes into it and lookup climbs from a class through its bases,
 * with one mutex guarding both tables. Lookups return pointers into the registry that callers use
 * after the lock is released, so entries must stay where they are.
 */
#include "platform/uikit/nib/NibProperties.h"

#include <map>
#include <mutex>

namespace platform::nib {

namespace {

struct Extensions {
    std::mutex mutex;
    std::map<const ClassInfo*, std::map<std::string, ClassInfo::Property>> byClass;
    std::map<const ClassInfo*, std::map<std::string, ProtocolOutlet>> outlets;
};

Extensions& extensions() {
    // Created on first call, so static initializers in other source files can register before
    // main() whatever their order.
    static Extensions e;
    return e;
}

} // namespace

void registerExtensionProperty(const ClassInfo& cls, const std::string& name, ClassInfo::Property property) {
    auto& e = extensions();
    std::lock_guard lock(e.mutex);
    // Registering the same class and name again replaces the earlier entry.
    e.byClass[&cls][name] = std::move(property);
}

const ClassInfo::Property* findProperty(const ClassInfo& cls, const std::string& name) {
    if (const auto* own = cls.findProperty(name))
        return own;
    auto& e = extensions();
    std::lock_guard lock(e.mutex);
    // The nearest class wins: an extension on a subclass hides one of the same name on its base.
    for (const ClassInfo* c = &cls; c; c = c->base) {
        auto it = e.byClass.find(c);
        if (it == e.byClass.end())
            continue;
        auto p = it->second.find(name);
        if (p != it->second.end())
            return &p->second; // NOTE: map nodes are stable, entries are never removed
    }
    return nullptr;
}

void registerProtocolOutlet(const ClassInfo& cls, const std::string& name, ProtocolOutlet outlet) {
    auto& e = extensions();
    std::lock_guard lock(e.mutex);
    e.outlets[&cls][name] = std::move(outlet);
}

const ProtocolOutlet* findProtocolOutlet(const ClassInfo& cls, const std::string& name) {
    auto& e = extensions();
    std::lock_guard lock(e.mutex);
    for (const ClassInfo* c = &cls; c; c = c->base) {
        auto it = e.outlets.find(c);
        if (it == e.outlets.end())
            continue;
        auto o = it->second.find(name);
        if (o != it->second.end())
            return &o->second;
    }
    return nullptr;
}

} // namespace platform::nib
