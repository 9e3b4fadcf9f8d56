/*
 * Turns a JSON description of an interface into connected objects in two phases. buildObject walks
 * the tree, creates the objects, sets their properties, nests the views and records ids, while
 * outlets, actions, gestures and constraints are set aside as entries pointing into the JSON,
 * which must therefore stay unchanged until build returns. With the ids known, build checks those
 * entries and turns each into a closure. The closures run only after all the checks have passed,
 * so an error found while checking leaves the owner without new connections. Views are awakened
 * last.
 */
#include "platform/uikit/nib/NibBuilder.h"

#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/nib/NibProperties.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>
#include <initializer_list>

namespace platform::nib {

namespace {

using Attribute = NSLayoutConstraint::Attribute;

// Makes a misspelt member stop the load with a list of the permitted names, where it would
// otherwise be ignored.
void allowOnly(const Json& object, std::initializer_list<const char*> keys, const std::string& path) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
            std::string names;
            for (const char* k : keys)
                names += (names.empty() ? "" : ", ") + std::string(k);
            throw NibError(path + "." + key, "unknown member (allowed: " + names + ")");
        }
    }
}

// Null means that the member is absent. A member present with a JSON null still gives a pointer,
// and callers that accept null test for it themselves.
const Json* member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string requireString(const Json& object, const char* key, const std::string& path) {
    const Json* j = member(object, key);
    if (!j)
        throw NibError(path, std::string("missing \"") + key + "\"");
    if (!j->is_string())
        throw NibError(path + "." + key, "expected a text");
    return j->get<std::string>();
}

const Json& requireArray(const Json& j, const std::string& path) {
    if (!j.is_array())
        throw NibError(path, "expected an array");
    return j;
}

const Json& requireObject(const Json& j, const std::string& path) {
    if (!j.is_object())
        throw NibError(path, "expected an object");
    return j;
}

// The value helpers report what is wrong without knowing where, so their error is rethrown with
// the path of the JSON value. The attribute and number readers below do the same.
UIControl::Events eventValue(const Json& j, const std::string& path) {
    try {
        return enumValue<UIControl::Events>(toValue(j),
                                            {{"touchDown", UIControl::touchDown},
                                             {"touchUpInside", UIControl::touchUpInside},
                                             {"touchUpOutside", UIControl::touchUpOutside},
                                             {"touchCancel", UIControl::touchCancel},
                                             {"valueChanged", UIControl::valueChanged},
                                             {"primaryActionTriggered", UIControl::primaryActionTriggered},
                                             {"editingDidBegin", UIControl::editingDidBegin},
                                             {"editingChanged", UIControl::editingChanged},
                                             {"editingDidEnd", UIControl::editingDidEnd},
                                             {"editingDidEndOnExit", UIControl::editingDidEndOnExit}});
    } catch (const NibValueError& e) {
        throw NibError(path, e.what());
    }
}

Attribute attributeValue(const Json& j, const std::string& path) {
    try {
        return enumValue<Attribute>(toValue(j), {{"leading", Attribute::leading},
                                                 {"trailing", Attribute::trailing},
                                                 {"left", Attribute::left},
                                                 {"right", Attribute::right},
                                                 {"top", Attribute::top},
                                                 {"bottom", Attribute::bottom},
                                                 {"width", Attribute::width},
                                                 {"height", Attribute::height},
                                                 {"centerX", Attribute::centerX},
                                                 {"centerY", Attribute::centerY},
                                                 {"leftMargin", Attribute::leftMargin},
                                                 {"rightMargin", Attribute::rightMargin},
                                                 {"topMargin", Attribute::topMargin},
                                                 {"bottomMargin", Attribute::bottomMargin},
                                                 {"leadingMargin", Attribute::leadingMargin},
                                                 {"trailingMargin", Attribute::trailingMargin},
                                                 {"centerXWithinMargins", Attribute::centerXWithinMargins},
                                                 {"centerYWithinMargins", Attribute::centerYWithinMargins}});
    } catch (const NibValueError& e) {
        throw NibError(path, e.what());
    }
}

// "<item>.safeArea" (and "safeArea" alone, the superview's) names an item's safe area.
Json safeAreaReference(const Json& reference, bool& safeArea) {
    // "header.safeArea" becomes "header" with the flag raised. The flag is never cleared here, so
    // the caller has to start it at false. A bare ".safeArea" has no item before it and passes
    // through unchanged.
    static const std::string suffix = ".safeArea";
    if (!reference.is_string())
        return reference;
    std::string name = reference.get<std::string>();
    if (name == "safeArea") {
        safeArea = true;
        return "superview";
    }
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        safeArea = true;
        return name.substr(0, name.size() - suffix.size());
    }
    return reference;
}

// The fallback applies only to an absent member; one that is present but not usable as a number is
// an error.
double numberAt(const Json& object, const char* key, double fallback, const std::string& path) {
    const Json* j = member(object, key);
    if (!j)
        return fallback;
    try {
        return numberValue(toValue(*j));
    } catch (const NibValueError& e) {
        throw NibError(path + "." + key, e.what());
    }
}

} // namespace

void setProperty(NSObject& object, const std::string& name, const Json& value) {
    // A property without a setter is treated like an unknown one. The errors leave the path empty
    // because only the caller knows it; setProperties catches them and supplies it.
    const ClassInfo::Property* property = findProperty(object.classInfo(), name);
    if (!property || !property->set)
        throw NibError("", "class " + object.className() + " has no property \"" + name + "\"");
    try {
        property->set(object, toValue(value));
    } catch (const NibValueError& e) {
        throw NibError("", e.what());
    }
}

void setProperties(NSObject& object, const Json& properties, const std::string& path) {
    requireObject(properties, path);
    // Standard properties first, then the inspectable ones, each in file order: an inspectable
    // property such as a label's line spacing works on the text and alignment already set.
    for (bool inspectablePass : {false, true}) {
        for (const auto& [name, value] : properties.items()) {
            const ClassInfo::Property* property = findProperty(object.classInfo(), name);
            // An unknown name is let through in the first pass so that setProperty raises its
            // error, and the second pass has nothing to do for it.
            if (property && property->inspectable != inspectablePass)
                continue;
            if (!property && inspectablePass)
                continue;
            try {
                setProperty(object, name, value);
            } catch (const NibError& e) {
                throw NibError(path + "." + name, e.what());
            }
        }
    }
}

std::vector<ObjectPtr> NibBuilder::build(const Json& file) {
    requireObject(file, "(top)");
    allowOnly(file, {"owner", "objects", "outlets"}, "(top)");
    // The owner is checked before anything is created, so a file loaded for the wrong owner fails
    // at once. A class the registry does not know is reported even when no owner was given, and an
    // owner of a derived class is accepted.
    if (const Json* ownerClass = member(file, "owner")) {
        if (!ownerClass->is_string())
            throw NibError("owner", "expected a class name");
        std::string name = ownerClass->get<std::string>();
        if (!ClassRegistry::shared().find(name))
            throw NibError("owner", "unknown class \"" + name + "\"");
        if (!owner_)
            throw NibError("owner",
                           "the file needs an owner of class " + name + " and was loaded without one");
        if (!owner_->isKindOf(name))
            throw NibError("owner", "the owner is a " + owner_->className() + ", not a " + name);
    }
    const Json* objects = member(file, "objects");
    if (!objects)
        throw NibError("(top)", "missing \"objects\"");
    requireArray(*objects, "objects");
    // Top-level objects may be of any class derived from NSObject; nested ones are held to UIView
    // by the recursive call.
    std::vector<ObjectPtr> top;
    for (std::size_t i = 0; i < objects->size(); ++i)
        top.push_back(
            buildObject((*objects)[i], "objects[" + std::to_string(i) + "]", NSObject::staticClassInfo()));

    // Check everything first, collecting the connections; then connect.
    std::vector<std::function<void()>> connections;
    auto owner = owner_;
    // Null when there is no owner or it is not a view controller. The closures below keep this
    // plain pointer, which is valid because the builder's owner outlives their run at the end of
    // this method.
    auto* screen = dynamic_cast<UIViewController*>(owner.get());
    const Json* ownerOutlets = member(file, "outlets");
    bool viewConnected = false;
    if (ownerOutlets) {
        requireObject(*ownerOutlets, "outlets");
        if (!owner)
            throw NibError("outlets", "owner outlets in a file loaded without an owner");
        for (const auto& [name, reference] : ownerOutlets->items()) {
            std::string path = "outlets." + name;
            // The null holder means that "self" and "superview" get no special meaning in outlets;
            // only constraints pass a holder.
            ObjectPtr target = resolve(reference, path, nullptr);
            // For a view controller this name goes straight to setView and skips the outlet
            // lookup. It also turns off the search for a default view below.
            if (screen && name == "view") {
                auto view = std::dynamic_pointer_cast<UIView>(target);
                if (!view)
                    throw NibError(path, "the screen's view must be a UIView, not a " + target->className());
                connections.push_back([screen, view] { screen->setView(view); });
                viewConnected = true;
                continue;
            }
            connections.push_back(outletConnection(owner, name, target, path));
        }
    }
    // A screen's view is the file's first view unless an outlet names it.
    if (screen && !viewConnected && !screen->isViewLoaded()) {
        // Only top-level objects are searched, in file order. A screen whose view is already
        // loaded does not come here, so that view is not replaced by default.
        auto first = std::find_if(top.begin(), top.end(),
                                  [](const ObjectPtr& o) { return dynamic_cast<UIView*>(o.get()); });
        if (first == top.end())
            throw NibError("objects", "a screen's file needs a view among its objects");
        auto view = std::static_pointer_cast<UIView>(*first);
        connections.push_back([screen, view] { screen->setView(view); });
    }
    // Ids may be used before the object that carries them appears in the file, because by now the
    // whole tree has been built.
    for (const auto& d : outlets_) {
        for (const auto& [name, reference] : d.json->items()) {
            std::string path = d.path + "." + name;
            ObjectPtr target = resolve(reference, path, nullptr);
            connections.push_back(outletConnection(d.object, name, target, path));
        }
    }
    for (const auto& d : actions_) {
        auto control = std::dynamic_pointer_cast<UIControl>(d.object);
        if (!control)
            throw NibError(d.path, "actions need a control, not a " + d.object->className());
        requireArray(*d.json, d.path);
        for (std::size_t i = 0; i < d.json->size(); ++i) {
            std::string path = d.path + "[" + std::to_string(i) + "]";
            const Json& a = requireObject((*d.json)[i], path);
            allowOnly(a, {"event", "selector", "target"}, path);
            const Json* event = member(a, "event");
            if (!event)
                throw NibError(path, "missing \"event\"");
            UIControl::Events events = eventValue(*event, path + ".event");
            std::string selector = requireString(a, "selector", path);
            // An action without a target goes to the owner. In a file loaded without one, resolve
            // then throws, so such a file has to name its targets.
            const Json* targetRef = member(a, "target");
            ObjectPtr target = resolve(targetRef ? *targetRef : Json("owner"), path + ".target", nullptr);
            // A selector the target does not answer is reported at load time with its path, before
            // the target is attached to the control.
            if (!target->responds(selector))
                throw NibError(path + ".selector",
                               "class " + target->className() + " has no action \"" + selector + "\"");
            connections.push_back(
                [control, target, selector, events] { control->addTarget(target, selector, events); });
        }
    }
    for (const auto& d : gestures_) {
        // buildObject has already refused gestures on anything but a view, so this cast cannot
        // give null.
        auto view = std::dynamic_pointer_cast<UIView>(d.object);
        requireArray(*d.json, d.path);
        for (std::size_t i = 0; i < d.json->size(); ++i) {
            std::string path = d.path + "[" + std::to_string(i) + "]";
            const Json& g = requireObject((*d.json)[i], path);
            allowOnly(g, {"class", "id", "properties", "selector", "target"}, path);
            std::string className = requireString(g, "class", path);
            if (!ClassRegistry::shared().find(className))
                throw NibError(path + ".class", "unknown class \"" + className + "\"");
            // The recogniser is created and configured during checking, which lets faulty
            // properties stop the load early. Only its target and its place on the view wait for
            // the connecting phase.
            auto gesture =
                std::dynamic_pointer_cast<UIGestureRecognizer>(ClassRegistry::shared().create(className));
            if (!gesture)
                throw NibError(path + ".class", className + " is not a gesture recogniser");
            if (const Json* properties = member(g, "properties"))
                setProperties(*gesture, *properties, path + ".properties");
            std::string selector = requireString(g, "selector", path);
            const Json* targetRef = member(g, "target");
            ObjectPtr target = resolve(targetRef ? *targetRef : Json("owner"), path + ".target", nullptr);
            if (!target->responds(selector))
                throw NibError(path + ".selector",
                               "class " + target->className() + " has no action \"" + selector + "\"");
            // The closure shares ownership of the recogniser, which nothing else holds between
            // this loop turn and the moment the view receives it.
            connections.push_back([view, gesture, target, selector] {
                gesture->addTarget(target, selector);
                view->addGestureRecognizer(gesture);
            });
        }
    }
    for (const auto& d : constraints_) {
        const Json& c = *d.json;
        // Entries in this list are made by buildObject with an NSLayoutConstraint as their object,
        // so no check is needed.
        auto constraint = std::static_pointer_cast<NSLayoutConstraint>(d.object);
        const Json* firstRef = member(c, "first");
        bool firstSafe = false, secondSafe = false;
        // Without "first" the constraint applies to the view that lists it. The safe area suffix
        // is taken off before the lookup because ids are stored without it.
        auto first = std::dynamic_pointer_cast<UIView>(resolve(
            safeAreaReference(firstRef ? *firstRef : Json("self"), firstSafe), d.path + ".first", d.holder));
        if (!first)
            throw NibError(d.path + ".first", "a constraint's item must be a view");
        const Json* firstAttr = member(c, "firstAttribute");
        if (!firstAttr)
            throw NibError(d.path, "missing \"firstAttribute\"");
        Attribute a1 = attributeValue(*firstAttr, d.path + ".firstAttribute");
        std::shared_ptr<UIView> second;
        Attribute a2 = Attribute::notAnAttribute;
        // An explicit null counts as no second item, the same as leaving the member out.
        if (const Json* secondRef = member(c, "second"); secondRef && !secondRef->is_null()) {
            second = std::dynamic_pointer_cast<UIView>(
                resolve(safeAreaReference(*secondRef, secondSafe), d.path + ".second", d.holder));
            if (!second)
                throw NibError(d.path + ".second", "a constraint's item must be a view");
            const Json* secondAttr = member(c, "secondAttribute");
            // Left out, the second attribute repeats the first: "firstAttribute": "top" with
            // "second": "superview" ties top to top.
            a2 = secondAttr ? attributeValue(*secondAttr, d.path + ".secondAttribute") : a1;
        } else if (a1 != Attribute::width && a1 != Attribute::height) {
            // A size can be a plain number, but a position has meaning only in relation to another
            // item.
            throw NibError(d.path, "only a width or a height can be a constant without a second item");
        }
        NSLayoutConstraint::Relation relation = NSLayoutConstraint::Relation::equal;
        if (const Json* r = member(c, "relation")) {
            try {
                relation = enumValue<NSLayoutConstraint::Relation>(
                    toValue(*r), {{"equal", NSLayoutConstraint::Relation::equal},
                                  {"lessThanOrEqual", NSLayoutConstraint::Relation::lessThanOrEqual},
                                  {"greaterThanOrEqual", NSLayoutConstraint::Relation::greaterThanOrEqual}});
            } catch (const NibValueError& e) {
                throw NibError(d.path + ".relation", e.what());
            }
        }
        double multiplier = numberAt(c, "multiplier", 1, d.path);
        double constant = numberAt(c, "constant", 0, d.path);
        double priority = numberAt(c, "priority", NSLayoutConstraint::required, d.path);
        // A priority out of range is refused here with its path, although the layout strengths
        // would clamp it. The default is required.
        if (priority < 1 || priority > 1000)
            throw NibError(d.path + ".priority", "expected a priority from 1 to 1000");
        bool active = true;
        if (const Json* act = member(c, "active")) {
            if (!act->is_boolean())
                throw NibError(d.path + ".active", "expected a Boolean");
            active = act->get<bool>();
        }
        std::string identifier =
            member(c, "identifier") ? requireString(c, "identifier", d.path) : std::string();
        // Captures by value, since the loop's locals are gone when the closure runs; the copied
        // shared pointers keep both items alive. Activation comes last so that the constraint is
        // complete when it takes effect.
        connections.push_back([=] {
            constraint->setFirstItem(first);
            constraint->setFirstAttribute(a1);
            constraint->setSecondItem(second);
            constraint->setSecondAttribute(a2);
            constraint->setFirstItemIsSafeArea(firstSafe);
            constraint->setSecondItemIsSafeArea(secondSafe);
            constraint->setRelation(relation);
            constraint->setMultiplier(multiplier);
            constraint->setConstant(constant);
            constraint->setPriority(static_cast<float>(priority));
            constraint->setIdentifier(identifier);
            if (active)
                constraint->setActive(true);
        });
    }

    // The closures run in the order they were collected: the owner's outlets and the screen's
    // view, then the objects' outlets, actions, gestures and finally constraints. The view tree is
    // already assembled when a constraint becomes active.
    for (const auto& connect : connections)
        connect();
    // Waking comes after connecting so that awakeFromNib finds its outlets set. An object enters
    // built_ before its subviews are built, so a parent wakes before its children. Constraints are
    // in the list too and are passed over by the cast.
    for (const auto& object : built_)
        if (auto* view = dynamic_cast<UIView*>(object.get()))
            view->awakeFromNib();
    return top;
}

ObjectPtr NibBuilder::buildObject(const Json& json, const std::string& path, const ClassInfo& required) {
    // A view tree deeper than any screen keeps a malformed file from exhausting the stack.
    static constexpr int maximumDepth = 100;
    if (depth_ >= maximumDepth)
        throw NibError(path, "subviews nest deeper than " + std::to_string(maximumDepth) + " levels");
    // The destructor lowers the count on every way out, exceptions included. The count therefore
    // measures nesting and not the number of objects: a hundred siblings add no depth.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d)
            : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(depth_);
    requireObject(json, path);
    allowOnly(json,
              {"class", "id", "properties", "subviews", "constraints", "gestures", "outlets", "actions"},
              path);
    std::string className = requireString(json, "class", path);
    const ClassInfo* info = ClassRegistry::shared().find(className);
    if (!info)
        throw NibError(path + ".class", "unknown class \"" + className + "\"");
    // The class is checked against the required one before creation, so no object of an unsuitable
    // class is constructed.
    if (!info->isKindOf(required))
        throw NibError(path + ".class", className + " is not a " + required.name);
    ObjectPtr object = ClassRegistry::shared().create(className);
    if (!object)
        throw NibError(path + ".class", "class " + className + " cannot be made from an interface file");
    // Listed before the subviews are visited, which gives the parent-first order used for waking.
    built_.push_back(object);
    if (const Json* id = member(json, "id")) {
        if (!id->is_string() || id->get<std::string>().empty())
            throw NibError(path + ".id", "expected a non-empty text");
        std::string name = id->get<std::string>();
        // resolve interprets these names before it looks among the ids, so an object carrying one
        // could be hidden by the special meaning.
        if (name == "owner" || name == "self" || name == "superview")
            throw NibError(path + ".id", "\"" + name + "\" is a reserved name");
        // emplace keeps the first entry and reports the second as not inserted. The map serves the
        // whole file, constraints included, so an id must be unique across all nesting levels.
        if (!ids_.emplace(name, object).second)
            throw NibError(path + ".id", "the id \"" + name + "\" is used twice");
    }
    if (const Json* properties = member(json, "properties"))
        setProperties(*object, *properties, path + ".properties");

    auto view = std::dynamic_pointer_cast<UIView>(object);
    // Refusing these members on other objects is what allows the code below to use the view
    // without a null test.
    for (const char* key : {"subviews", "constraints", "gestures"})
        if (member(json, key) && !view)
            throw NibError(path + "." + key, className + " is not a view");
    if (const Json* subviews = member(json, "subviews")) {
        requireArray(*subviews, path + ".subviews");
        for (std::size_t i = 0; i < subviews->size(); ++i) {
            // Asking for a UIView makes the static cast below valid; an object of another class
            // has already been refused inside the call.
            auto child = buildObject((*subviews)[i], path + ".subviews[" + std::to_string(i) + "]",
                                     UIView::staticClassInfo());
            // The child arrives with its own subtree complete. Adding it now also sets the
            // superview that constraints refer to when build resolves them.
            view->addSubview(std::static_pointer_cast<UIView>(child));
        }
    }
    if (const Json* constraints = member(json, "constraints")) {
        requireArray(*constraints, path + ".constraints");
        for (std::size_t i = 0; i < constraints->size(); ++i) {
            std::string cpath = path + ".constraints[" + std::to_string(i) + "]";
            const Json& c = requireObject((*constraints)[i], cpath);
            allowOnly(c,
                      {"id", "first", "firstAttribute", "relation", "second", "secondAttribute", "multiplier",
                       "constant", "priority", "identifier", "active"},
                      cpath);
            // The constraint exists from this point, still empty, so that its id can be the target
            // of an outlet. Its items and values wait for build, since they may name views that
            // come later in the file.
            auto constraint = std::make_shared<NSLayoutConstraint>();
            built_.push_back(constraint);
            if (const Json* id = member(c, "id")) {
                if (!id->is_string() || id->get<std::string>().empty())
                    throw NibError(cpath + ".id", "expected a non-empty text");
                if (!ids_.emplace(id->get<std::string>(), constraint).second)
                    throw NibError(cpath + ".id", "the id \"" + id->get<std::string>() + "\" is used twice");
            }
            // The view goes along as the holder, which gives "self" and "superview" their meaning
            // for this constraint. The JSON is kept by address and not copied.
            constraints_.push_back({cpath, &c, constraint, view});
        }
    }
    // The entries without a holder are only set aside here; their contents are checked in build,
    // where every id can be resolved.
    if (const Json* gestures = member(json, "gestures"))
        gestures_.push_back({path + ".gestures", gestures, object, nullptr});
    if (const Json* outlets = member(json, "outlets")) {
        requireObject(*outlets, path + ".outlets");
        outlets_.push_back({path + ".outlets", outlets, object, nullptr});
    }
    if (const Json* actions = member(json, "actions"))
        actions_.push_back({path + ".actions", actions, object, nullptr});
    return object;
}

ObjectPtr NibBuilder::resolve(const Json& reference, const std::string& path,
                              const std::shared_ptr<UIView>& holder) const {
    if (!reference.is_string())
        throw NibError(path, "expected an id");
    std::string name = reference.get<std::string>();
    // The owner comes first and is available to every kind of reference. An absent owner is an
    // error here, so callers can use the result without a null test.
    if (name == "owner") {
        if (!owner_)
            throw NibError(path, "refers to the owner, and the file was loaded without one");
        return owner_;
    }
    if (holder && name == "self")
        return holder;
    if (holder && name == "superview") {
        // A top-level view has no parent unless something else has given it one, so a constraint
        // on it that names "superview" is refused.
        auto parent = holder->superview();
        if (!parent)
            throw NibError(path, "the view has no superview in this file");
        return parent;
    }
    auto it = ids_.find(name);
    if (it == ids_.end())
        throw NibError(path, "no object has the id \"" + name + "\"");
    return it->second;
}

std::function<void()> NibBuilder::outletConnection(const ObjectPtr& source, const std::string& name,
                                                   const ObjectPtr& target, const std::string& path) const {
    // The target's class is checked now so that connecting later meets a suitable object. The
    // closure keeps a pointer to the outlet's description, not a copy, so that description must
    // outlive it; source and target are held by shared ownership.
    if (const ClassInfo::Outlet* outlet = source->classInfo().findOutlet(name)) {
        if (!target->isKindOf(outlet->className))
            throw NibError(path, "the outlet needs a " + outlet->className + ", and the object is a " +
                                     target->className());
        return [outlet, source, target] { outlet->connect(*source, target); };
    }
    // Reached only when the class declares no outlet of that name. Here the target has to satisfy
    // a protocol, which the outlet tests itself, in place of having a given class.
    if (const ProtocolOutlet* outlet = findProtocolOutlet(source->classInfo(), name)) {
        if (!outlet->accepts(target))
            throw NibError(path, "the outlet needs a " + outlet->protocolName + ", and a " +
                                     target->className() + " is not one");
        return [outlet, source, target] { outlet->connect(*source, target); };
    }
    throw NibError(path, "class " + source->className() + " has no outlet \"" + name + "\"");
}

} // namespace platform::nib
