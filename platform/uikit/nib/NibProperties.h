#pragma once

#include "platform/foundation/Object.h"

#include <functional>
#include <memory>
#include <string>

// Properties that interface files may set beyond those a class registers itself: extensions
// of a framework class made by a layer above it (the way an app adds inspectable properties
// to every view). A subclass inherits them.
namespace platform::nib {

void registerExtensionProperty(const ClassInfo& cls, const std::string& name, ClassInfo::Property property);

template <typename T>
void extendProperty(const std::string& name, std::function<void(T&, const Value&)> set,
                    std::function<Value(const T&)> get = {}) {
    ClassInfo::Property p;
    p.inspectable = true;
    p.set = [set](NSObject& self, const Value& v) { set(static_cast<T&>(self), v); };
    if (get)
        p.get = [get](const NSObject& self) { return get(static_cast<const T&>(self)); };
    registerExtensionProperty(T::staticClassInfo(), name, std::move(p));
}

// The class's own property of that name, else an extension of it or of a base class.
const ClassInfo::Property* findProperty(const ClassInfo& cls, const std::string& name);

// Outlets onto a protocol rather than a class (a table's data source and delegate): the
// connected object must adopt the protocol; the setter keeps it as it likes (weakly).
struct ProtocolOutlet {
    std::string protocolName; // for messages
    std::function<bool(const ObjectPtr& object)> accepts;
    std::function<void(NSObject& self, const ObjectPtr& object)> connect;
};

void registerProtocolOutlet(const ClassInfo& cls, const std::string& name, ProtocolOutlet outlet);

template <typename T, typename Protocol>
void protocolOutlet(const std::string& name, void (T::*setter)(const std::weak_ptr<Protocol>&),
                    const std::string& protocolName) {
    ProtocolOutlet o;
    o.protocolName = protocolName;
    o.accepts = [](const ObjectPtr& object) {
        return std::dynamic_pointer_cast<Protocol>(object) != nullptr;
    };
    o.connect = [setter](NSObject& self, const ObjectPtr& object) {
        (static_cast<T&>(self).*setter)(std::dynamic_pointer_cast<Protocol>(object));
    };
    registerProtocolOutlet(T::staticClassInfo(), name, std::move(o));
}

// The protocol outlet of that name on the class or a base class; null when there is none.
const ProtocolOutlet* findProtocolOutlet(const ClassInfo& cls, const std::string& name);

} // namespace platform::nib
