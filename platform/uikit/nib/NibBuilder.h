#pragma once

#include "platform/foundation/Object.h"
#include "platform/uikit/nib/NibDocument.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class UIView;

namespace platform::nib {

// A fault in an interface file, with the place in it ("objects[0].subviews[2].properties.font").
class NibError : public std::runtime_error {
public:
    NibError(std::string path, const std::string& what)
        : std::runtime_error(what)
        , path_(std::move(path)) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Sets a property by name on an object the way interface files do; throws NibError (with an
// empty path) for an unknown property or a value of the wrong shape.
void setProperty(NSObject& object, const std::string& name, const Json& value);
void setProperties(NSObject& object, const Json& properties, const std::string& path);

// Builds the objects of one parsed interface file for an owner. Everything is checked before
// anything is connected to the owner; a fault throws NibError.
class NibBuilder {
public:
    explicit NibBuilder(ObjectPtr owner)
        : owner_(std::move(owner)) {}

    std::vector<ObjectPtr> build(const Json& file);

private:
    struct Deferred {
        std::string path;
        const Json* json;
        ObjectPtr object;
        std::shared_ptr<UIView> holder; // for constraints: the view that lists them
    };

    ObjectPtr buildObject(const Json& json, const std::string& path, const ClassInfo& required);
    ObjectPtr resolve(const Json& reference, const std::string& path,
                      const std::shared_ptr<UIView>& holder) const;
    // Checks an outlet of `source` and gives the connection to make later.
    std::function<void()> outletConnection(const ObjectPtr& source, const std::string& name,
                                           const ObjectPtr& target, const std::string& path) const;

    ObjectPtr owner_;
    std::map<std::string, ObjectPtr> ids_;
    std::vector<ObjectPtr> built_;
    std::vector<Deferred> outlets_, actions_, gestures_, constraints_;
    int depth_ = 0;
};

} // namespace platform::nib
