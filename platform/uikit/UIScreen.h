#pragma once

#include "platform/foundation/Object.h"
#include "platform/uikit/Geometry.h"

#include <memory>

enum class UIInterfaceOrientation {
    unknown = 0,
    portrait = 1,
    portraitUpsideDown = 2,
    landscapeRight = 3,
    landscapeLeft = 4
};

// The device's screen. Its bounds follow the interface orientation: landscape swaps them.
class UIScreen : public NSObject {
    ZB_OBJECT(UIScreen)
public:
    UIScreen() = default;
    static std::shared_ptr<UIScreen> main();

    CGRect bounds() const;
    CGRect nativeBounds() const; // pixels, portrait
    CGFloat scale() const;
    UIInterfaceOrientation interfaceOrientation() const { return orientation_; }
    bool isLandscape() const;
    // Rotates the interface; the application lays its windows out again.
    void setInterfaceOrientation(UIInterfaceOrientation orientation);
    UIEdgeInsets safeAreaInsets() const;

private:
    UIInterfaceOrientation orientation_ = UIInterfaceOrientation::portrait;
};
