/*
 * Reads a storyboard file into a table of scenes and makes view controllers from it by identifier.
 * The constructor does the parsing and structural checks and sets valid_ as its last step, so the
 * instantiating methods need only test that flag. Class names are checked on loading, but a
 * scene's properties are applied, and their faults found, only when its screen is made. Each
 * successful call makes a new screen, and the initial one goes through the same path as the rest.
 */
#include "platform/uikit/nib/UIStoryboard.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/nib/NibBuilder.h"
#include "platform/uikit/nib/NibDocument.h"

struct UIStoryboard::Scene {
    std::string className;
    platform::nib::Json properties;
};

namespace {

void report(const std::string& origin, const std::string& place, const std::string& what) {
    platform::consoleLine("Storyboard " + origin + (place.empty() ? "" : ": " + place) + ": " + what);
}

} // namespace

// The bundle is kept as a raw pointer and used again at instantiation, so a non-null one must
// outlive the storyboard.
UIStoryboard::UIStoryboard(const std::string& name, const Bundle* bundle)
    : name_(name)
    , bundle_(bundle) {
    using platform::nib::Json;
    const Bundle& b = bundle ? *bundle : Bundle::main();
    auto path = b.path(name + ".storyboard", "json");
    if (!path) {
        origin_ = "\"" + name + "\"";
        report(origin_, "", "not found in " + b.resourcePath());
        return;
    }
    origin_ = *path;
    auto parsed = platform::nib::readInterfaceFile(*path);
    if (!parsed.json) {
        report(origin_, "", parsed.error);
        return;
    }
    const Json& top = *parsed.json;
    // Drops scenes already stored, so a fault in the third scene also removes the first two. It
    // does not leave the constructor; each caller returns after it.
    auto fail = [&](const std::string& place, const std::string& what) {
        report(origin_, place, what);
        scenes_.clear();
    };
    if (!top.is_object()) {
        fail("(top)", "expected an object");
        return;
    }
    // Unknown members are errors, so a misspelt "inital" is reported instead of quietly leaving no
    // initial screen.
    for (const auto& [key, value] : top.items())
        if (key != "initial" && key != "scenes") {
            fail(key, "unknown member (allowed: initial, scenes)");
            return;
        }
    auto scenes = top.find("scenes");
    if (scenes == top.end() || !scenes->is_object()) {
        fail("scenes", "expected an object of scenes by identifier");
        return;
    }
    for (const auto& [identifier, scene] : scenes->items()) {
        std::string place = "scenes." + identifier;
        if (!scene.is_object()) {
            fail(place, "expected an object");
            return;
        }
        for (const auto& [key, value] : scene.items())
            if (key != "class" && key != "properties") {
                fail(place + "." + key, "unknown member (allowed: class, properties)");
                return;
            }
        auto cls = scene.find("class");
        if (cls == scene.end() || !cls->is_string()) {
            fail(place, "missing \"class\"");
            return;
        }
        const ClassInfo* info = ClassRegistry::shared().find(cls->get<std::string>());
        if (!info) {
            fail(place + ".class", "unknown class \"" + cls->get<std::string>() + "\"");
            return;
        }
        // A class registered without a create function cannot be made by name, so it is refused
        // here rather than on first use.
        if (!info->isKindOf(UIViewController::staticClassInfo()) || !info->create) {
            fail(place + ".class", cls->get<std::string>() + " is not a screen that can be made by name");
            return;
        }
        auto properties = scene.find("properties");
        if (properties != scene.end() && !properties->is_object()) {
            fail(place + ".properties", "expected an object");
            return;
        }
        scenes_[identifier] = std::make_shared<const Scene>(
            Scene{cls->get<std::string>(), properties == scene.end() ? Json::object() : *properties});
    }
    // Read after the scenes because it must name one of them. Without it the storyboard is still
    // valid, and instantiateInitialViewController gives null with no console line.
    if (auto initial = top.find("initial"); initial != top.end()) {
        if (!initial->is_string() || !scenes_.count(initial->get<std::string>())) {
            fail("initial", "expected the identifier of one of the scenes");
            return;
        }
        initial_ = initial->get<std::string>();
    }
    valid_ = true;
}

std::shared_ptr<UIViewController>
UIStoryboard::instantiateViewController(const std::string& withIdentifier) const {
    if (!valid_)
        return nullptr;
    auto it = scenes_.find(withIdentifier);
    if (it == scenes_.end()) {
        report(origin_, "", "no scene has the identifier \"" + withIdentifier + "\"");
        return nullptr;
    }
    // The result is used without a null check, which rests on the constructor having accepted only
    // registered, creatable kinds of UIViewController.
    auto screen =
        std::dynamic_pointer_cast<UIViewController>(ClassRegistry::shared().create(it->second->className));
    const Bundle& b = bundle_ ? *bundle_ : Bundle::main();
    // A nib name the screen already has is kept; otherwise the class name is used, but only if
    // such a file exists.
    if (!screen->nibName() && b.path(it->second->className, "json"))
        screen->setNibName(it->second->className, bundle_);
    try {
        platform::nib::setProperties(*screen, it->second->properties,
                                     "scenes." + withIdentifier + ".properties");
    } catch (const platform::nib::NibError& e) {
        report(origin_, e.path(), e.what());
        return nullptr;
    }
    return screen;
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateInitialViewController() const {
    if (!valid_ || initial_.empty())
        return nullptr;
    return instantiateViewController(initial_);
}
