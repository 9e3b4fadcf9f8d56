/*
 * Holds windows without prolonging their lives: callers get strong pointers to the living ones,
 * and dead entries are swept out on each add or remove.
 */
#include "platform/uikit/WindowList.h"

#include <algorithm>

std::vector<std::shared_ptr<UIWindow>> WindowList::windows() const {
    std::vector<std::shared_ptr<UIWindow>> result;
    for (const auto& w : windows_)
        if (auto window = w.lock())
            result.push_back(window);
    return result;
}

void WindowList::add(const std::shared_ptr<UIWindow>& window) {
    remove(window.get());
    windows_.push_back(window);
}

void WindowList::remove(const UIWindow* window) {
    // A window already in its destructor counts as expired, so it goes too.
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](const auto& w) { return w.expired() || w.lock().get() == window; }),
                   windows_.end());
}
