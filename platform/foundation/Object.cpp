/*
 * Finds classes, methods, properties and outlets by name at run time. Each lookup walks from a
 * class up its chain of base pointers, so the nearest definition wins and a derived class
 * overrides its bases. The registry maps names to class records it does not own, and NSObject uses
 * the same lookups to call a method or set a property on a live object.
 */
#include "platform/foundation/Object.h"

bool ClassInfo::isKindOf(const ClassInfo& other) const {
    for (auto c = this; c; c = c->base)
        if (c == &other)
            return true;
    return false;
}

bool ClassInfo::isKindOf(const std::string& className) const {
    for (auto c = this; c; c = c->base)
        if (c->name == className)
            return true;
    return false;
}

const ClassInfo::Method* ClassInfo::findMethod(const Selector& selector) const {
    for (auto c = this; c; c = c->base)
        if (auto it = c->methods.find(selector); it != c->methods.end())
            return &it->second;
    return nullptr;
}

const ClassInfo::Property* ClassInfo::findProperty(const std::string& property) const {
    for (auto c = this; c; c = c->base)
        if (auto it = c->properties.find(property); it != c->properties.end())
            return &it->second;
    return nullptr;
}

const ClassInfo::Outlet* ClassInfo::findOutlet(const std::string& outlet) const {
    for (auto c = this; c; c = c->base)
        if (auto it = c->outlets.find(outlet); it != c->outlets.end())
            return &it->second;
    return nullptr;
}

ClassRegistry& ClassRegistry::shared() {
    // Built on first use, so classes registering from static initialisers in other source files
    // find it ready whatever order those files initialise in.
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::add(const ClassInfo& info) {
    // Only the address is kept, so info must outlive later lookups; the statics behind
    // staticClassInfo() do. A repeated name replaces the earlier entry.
    classes_[info.name] = &info;
    return true;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

ObjectPtr ClassRegistry::create(const std::string& name) const {
    auto info = find(name);
    return info && info->create ? info->create() : nullptr;
}

const ClassInfo& NSObject::staticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo i;
        i.name = "NSObject";
        i.create = [] { return std::make_shared<NSObject>(); };
        return i;
    }();
    return info;
}

[[maybe_unused]] static const bool nsObjectRegistered = ClassRegistry::shared().add(NSObject::staticClassInfo());

bool NSObject::perform(const Selector& selector, const ObjectPtr& argument) {
    auto method = classInfo().findMethod(selector);
    if (!method)
        return false;
    (*method)(*this, argument);
    return true;
}

bool NSObject::setProperty(const std::string& name, const Value& value) {
    auto property = classInfo().findProperty(name);
    // A property registered without a setter is refused just like an unknown name.
    if (!property || !property->set)
        return false;
    property->set(*this, value);
    return true;
}
