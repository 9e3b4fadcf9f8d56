#pragma once

#include "platform/uikit/Forward.h"

#include <memory>
#include <vector>

// Windows held weakly, in the order they were added: whoever made a window owns it.
class WindowList {
public:
    // The windows still alive.
    std::vector<std::shared_ptr<UIWindow>> windows() const;
    // Adds the window last, moving it there when it is in the list already.
    void add(const std::shared_ptr<UIWindow>& window);
    // Also drops the windows that have gone.
    void remove(const UIWindow* window);
    void clear() { windows_.clear(); }

private:
    std::vector<std::weak_ptr<UIWindow>> windows_;
};
