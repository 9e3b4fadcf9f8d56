#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

class Bundle;
class UIViewController;

// A storyboard: resources/nibs/<name>.storyboard.json holding screens by identifier:
//
//   { "initial": "Launch",
//     "scenes": { "GameVC": { "class": "GameVC", "properties": { ... } }, ... } }
//
// A scene's screen is created by class name; its view comes, on first use, from the interface
// file named like its class (a plain view when there is none).
class UIStoryboard {
public:
    // An absent or broken file gives one console line; every instantiation then gives nothing.
    UIStoryboard(const std::string& name, const Bundle* bundle = nullptr);

    std::shared_ptr<UIViewController> instantiateViewController(const std::string& withIdentifier) const;
    std::shared_ptr<UIViewController> instantiateInitialViewController() const;

    const std::string& name() const { return name_; }
    bool isValid() const { return valid_; }

private:
    struct Scene;
    std::string name_;
    std::string origin_;
    const Bundle* bundle_ = nullptr;
    bool valid_ = false;
    std::string initial_;
    std::map<std::string, std::shared_ptr<const Scene>> scenes_;
};
