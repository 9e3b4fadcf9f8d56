#pragma once

#include "platform/uikit/Geometry.h"

#include <memory>

class UIWindow;
class UIViewController;

namespace platform::desktop {

// Pulling a sheet down closes it, as on a phone: the sheet follows the pointer down, and
// when let go far enough down it is dismissed; otherwise it springs back. A screen that is
// modal in presentation stays, as does one whose scrolled content the pull would scroll back.
class SheetSwipe {
public:
    // How far down (points) a sheet must be pulled to close.
    static constexpr CGFloat dismissDistance = 120;

    // A touch went down at `point` (window coordinates).
    void began(UIWindow& window, CGPoint point);
    void moved(CGPoint point);
    // True when the sheet was dismissed.
    bool ended(CGPoint point);

private:
    void follow(CGFloat distance);

    std::weak_ptr<UIViewController> sheet_;
    CGPoint start_;
};

} // namespace platform::desktop
