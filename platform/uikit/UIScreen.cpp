/*
 * Derives the screen's geometry from the current device profile and the stored orientation. Sizes
 * and insets are computed at each call, so they follow a change of either without being refreshed.
 */
#include "platform/uikit/UIScreen.h"

#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIView.h"

ZB_REGISTER_CLASS(UIScreen, NSObject) {}

std::shared_ptr<UIScreen> UIScreen::main() {
    static auto screen = std::make_shared<UIScreen>();
    return screen;
}

bool UIScreen::isLandscape() const {
    return orientation_ == UIInterfaceOrientation::landscapeLeft ||
           orientation_ == UIInterfaceOrientation::landscapeRight;
}

CGRect UIScreen::bounds() const {
    CGSize s = DeviceProfile::current().portraitSize;
    // A portrait size of 390 by 844 becomes 844 by 390 in landscape.
    return isLandscape() ? CGRect{0, 0, s.height, s.width} : CGRect{0, 0, s.width, s.height};
}

CGRect UIScreen::nativeBounds() const {
    const auto& p = DeviceProfile::current();
    return {0, 0, p.portraitSize.width * p.scale, p.portraitSize.height * p.scale};
}

CGFloat UIScreen::scale() const {
    return DeviceProfile::current().scale;
}

void UIScreen::setInterfaceOrientation(UIInterfaceOrientation orientation) {
    // An unknown or unchanged orientation keeps the present one and asks for no redraw.
    if (orientation == UIInterfaceOrientation::unknown || orientation == orientation_)
        return;
    orientation_ = orientation;
    UIView::markScreenNeedsRedraw();
}

UIEdgeInsets UIScreen::safeAreaInsets() const {
    const auto& p = DeviceProfile::current();
    // The profile's landscape insets describe landscape-right; the copy is mirrored for
    // landscape-left, leaving the profile untouched.
    UIEdgeInsets in = isLandscape() ? p.landscapeSafeArea : p.portraitSafeArea;
    // The sensor housing is on the left in landscape-right (home button or indicator at the right).
    if (orientation_ == UIInterfaceOrientation::landscapeLeft)
        std::swap(in.left, in.right);
    return in;
}
