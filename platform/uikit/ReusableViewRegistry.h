#pragma once

#include "platform/foundation/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class UINib;

// What a table or collection view registered under each reuse identifier: an interface file,
// whose first object is the view, or a class made by name.
class ReusableViewRegistry {
public:
    void registerNib(const std::string& identifier, const std::shared_ptr<UINib>& nib);
    void registerClass(const std::string& identifier, const std::string& className);
    bool contains(const std::string& identifier) const { return registrations_.count(identifier) > 0; }

    // A new view for the identifier; none when nothing is registered, or when the file's first
    // object is not a T, which is named on the console as not being `kind`.
    template <typename T>
    std::shared_ptr<T> make(const std::string& identifier, const std::string& kind) const {
        return std::static_pointer_cast<T>(make(
            identifier, [](const NSObject& object) { return dynamic_cast<const T*>(&object) != nullptr; },
            kind));
    }

private:
    struct Registration {
        std::shared_ptr<UINib> nib;
        std::string className;
    };
    ObjectPtr make(const std::string& identifier, const std::function<bool(const NSObject&)>& fits,
                   const std::string& kind) const;

    std::map<std::string, Registration> registrations_;
};
