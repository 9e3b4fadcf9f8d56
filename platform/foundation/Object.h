#pragma once

#include "platform/foundation/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The object runtime: every framework and system class derives from NSObject, and
// registers itself by name with its base class, its selectors (target-action,
// notification and timer methods), the properties interface files may set, and
// its outlets. Registration is one line per class, at static-initialisation time.

class NSObject;
using ObjectPtr = std::shared_ptr<NSObject>;
using WeakObjectPtr = std::weak_ptr<NSObject>;
using Selector = std::string;

struct ClassInfo {
    using Method = std::function<void(NSObject& self, const ObjectPtr& argument)>;
    using Setter = std::function<void(NSObject& self, const Value& value)>;
    using Getter = std::function<Value(const NSObject& self)>;
    struct Property {
        Setter set;
        Getter get; // may be empty
        // Set from interface files after the standard properties, as user-defined attributes are.
        bool inspectable = false;
    };
    struct Outlet {
        std::string className; // the class the connected object must be (or derive from)
        // Stores the object; returns false when it is not of the outlet's type.
        std::function<bool(NSObject& self, const ObjectPtr& object)> connect;
        // The object connected now (null when none); lets tests find a view by its outlet.
        std::function<ObjectPtr(const NSObject& self)> get;
    };

    std::string name;
    const ClassInfo* base = nullptr;
    std::function<ObjectPtr()> create; // empty when the class cannot be made by name
    std::map<Selector, Method> methods;
    std::map<std::string, Property> properties;
    std::map<std::string, Outlet> outlets;

    bool isKindOf(const ClassInfo& other) const;
    bool isKindOf(const std::string& className) const;
    // These look through the base classes too.
    const Method* findMethod(const Selector& selector) const;
    const Property* findProperty(const std::string& property) const;
    const Outlet* findOutlet(const std::string& outlet) const;
};

class ClassRegistry {
public:
    static ClassRegistry& shared();
    bool add(const ClassInfo& info);
    const ClassInfo* find(const std::string& name) const;
    // Creates an instance of a registered class; nullptr when unknown or not creatable.
    ObjectPtr create(const std::string& name) const;

private:
    std::map<std::string, const ClassInfo*> classes_;
};

class NSObject : public std::enable_shared_from_this<NSObject> {
public:
    static const ClassInfo& staticClassInfo();
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }
    virtual ~NSObject() = default;

    const std::string& className() const { return classInfo().name; }
    bool isKindOf(const std::string& className) const { return classInfo().isKindOf(className); }
    bool responds(const Selector& selector) const { return classInfo().findMethod(selector) != nullptr; }
    // Calls a registered method; false when the class has no such selector.
    bool perform(const Selector& selector, const ObjectPtr& argument = nullptr);

    bool setProperty(const std::string& name, const Value& value);

    template <typename T> std::shared_ptr<T> sharedAs() { return std::dynamic_pointer_cast<T>(shared_from_this()); }
    template <typename T> std::weak_ptr<T> weakAs() { return sharedAs<T>(); }
};

// Builds the ClassInfo of T; used inside ZB_REGISTER_CLASS.
template <typename T> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // Methods: void(), void(const ObjectPtr&), or void(const std::shared_ptr<U>&) with U an NSObject.
    void method(const Selector& selector, void (T::*fn)()) {
        info_.methods[selector] = [fn](NSObject& self, const ObjectPtr&) { (static_cast<T&>(self).*fn)(); };
    }
    template <typename U> void method(const Selector& selector, void (T::*fn)(const std::shared_ptr<U>&)) {
        info_.methods[selector] = [fn](NSObject& self, const ObjectPtr& arg) {
            (static_cast<T&>(self).*fn)(std::dynamic_pointer_cast<U>(arg));
        };
    }
    void method(const Selector& selector, ClassInfo::Method fn) { info_.methods[selector] = std::move(fn); }

    void property(const std::string& name, std::function<void(T&, const Value&)> set,
                  std::function<Value(const T&)> get = {}, bool inspectable = false) {
        ClassInfo::Property p;
        p.inspectable = inspectable;
        p.set = [set](NSObject& self, const Value& v) { set(static_cast<T&>(self), v); };
        if (get)
            p.get = [get](const NSObject& self) { return get(static_cast<const T&>(self)); };
        info_.properties[name] = std::move(p);
    }

    // Outlets onto members of type std::shared_ptr<U> or std::weak_ptr<U>; didSet runs after the store,
    // the way a Swift property observer does.
    template <typename U, template <typename> class Ptr>
    void outlet(const std::string& name, Ptr<U> T::*member, void (T::*didSet)() = nullptr) {
        static_assert(std::is_base_of_v<NSObject, U>);
        ClassInfo::Outlet o;
        o.className = U::staticClassInfo().name;
        o.connect = [member, didSet](NSObject& self, const ObjectPtr& object) {
            auto typed = std::dynamic_pointer_cast<U>(object);
            if (object && !typed)
                return false;
            auto& owner = static_cast<T&>(self);
            owner.*member = typed;
            if (didSet)
                (owner.*didSet)();
            return true;
        };
        o.get = [member](const NSObject& self) -> ObjectPtr {
            const auto& stored = static_cast<const T&>(self).*member;
            if constexpr (requires { stored.lock(); })
                return stored.lock();
            else
                return stored;
        };
        info_.outlets[name] = std::move(o);
    }

private:
    ClassInfo& info_;
};

namespace platform::detail {
template <typename T> std::function<ObjectPtr()> factoryFor() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        return [] { return std::static_pointer_cast<NSObject>(std::make_shared<T>()); };
    else
        return {};
}
} // namespace platform::detail

// In the class body: ZB_OBJECT(HomeVC) declares the class's runtime information.
#define ZB_OBJECT(Class)                                                                                    \
public:                                                                                                     \
    static const ClassInfo& staticClassInfo();                                                              \
    const ClassInfo& classInfo() const override { return staticClassInfo(); }                              \
                                                                                                            \
private:

// In the class's .cpp: ZB_REGISTER_CLASS(HomeVC, ParentViewController) { c.method(...); c.outlet(...); }
#define ZB_REGISTER_CLASS(Class, Base)                                                                      \
    static void zbRegister_##Class(ClassBuilder<Class>& c);                                                 \
    const ClassInfo& Class::staticClassInfo() {                                                             \
        static const ClassInfo info = [] {                                                                  \
            ClassInfo i;                                                                                    \
            i.name = #Class;                                                                                \
            i.base = &Base::staticClassInfo();                                                              \
            i.create = platform::detail::factoryFor<Class>();                                               \
            ClassBuilder<Class> builder(i);                                                                 \
            zbRegister_##Class(builder);                                                                    \
            return i;                                                                                       \
        }();                                                                                                \
        return info;                                                                                        \
    }                                                                                                       \
    [[maybe_unused]] static const bool zbRegistered_##Class = ClassRegistry::shared().add(Class::staticClassInfo()); \
    static void zbRegister_##Class([[maybe_unused]] ClassBuilder<Class>& c)
