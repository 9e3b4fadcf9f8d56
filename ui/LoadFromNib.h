#pragma once

#include "platform/foundation/Console.h"
#include "platform/uikit/nib/UINib.h"

#include <memory>
#include <string>

// The view of class T that the named interface file of the main bundle defines first, made with
// no owner; none (after one console line) when the file yields nothing or another class.
template <typename T> std::shared_ptr<T> loadFromNib(const std::string& named) {
    auto objects = loadNibNamed(named, nullptr);
    std::shared_ptr<T> view;
    if (objects && !objects->empty())
        view = std::dynamic_pointer_cast<T>(objects->front());
    if (!view)
        platform::consoleLine("Could not load view with type " + T::staticClassInfo().name);
    return view;
}
