#pragma once

#include "platform/foundation/Object.h"

#include <functional>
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
    p.set = [set](NSObject& self, const Value& v) { set(static_cast<T&>(self), v); };
    if (get)
        p.get = [get](const NSObject& self) { return get(static_cast<const T&>(self)); };
    registerExtensionProperty(T::staticClassInfo(), name, std::move(p));
}

// The class's own property of that name, else an extension of it or of a base class.
const ClassInfo::Property* findProperty(const ClassInfo& cls, const std::string& name);

} // namespace platform::nib
