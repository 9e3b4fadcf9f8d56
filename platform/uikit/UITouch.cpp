/*
 * Converts a touch's stored window positions into a view's coordinates on request.
 */
#include "platform/uikit/UITouch.h"

#include "platform/uikit/UIView.h"

ZB_REGISTER_CLASS(UITouch, NSObject) {}
ZB_REGISTER_CLASS(UIEvent, NSObject) {}

CGPoint UITouch::location(const UIView* view) const {
    return view ? view->convertPointFrom(location_, nullptr) : location_;
}

CGPoint UITouch::previousLocation(const UIView* view) const {
    return view ? view->convertPointFrom(previous_, nullptr) : previous_;
}

void UITouch::setWindowLocation(CGPoint location) {
    // A touch that has just begun has no earlier point, so set its phase before its location.
    previous_ = phase_ == Phase::began ? location : location_;
    location_ = location;
}
