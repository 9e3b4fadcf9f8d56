/*
 * Keeps an on/off value and its tint and asks for a redraw when either is set; only a tap tells
 * the control's targets, since setOn() sends no action.
 */
#include "platform/uikit/UISwitch.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/nib/NibValue.h"

ZB_REGISTER_CLASS(UISwitch, UIControl) {
    using namespace platform::nib;
    c.property("isOn", [](UISwitch& v, const Value& x) { v.setOn(boolValue(x)); });
    c.property("onTintColor", [](UISwitch& v, const Value& x) { v.setOnTintColor(colorValue(x)); });
}

UISwitch::UISwitch()
    : onTintColor_(UIColor::systemGreen()) {
    setOpaque(false);
}

UISwitch::UISwitch(const CGRect& frame)
    : UISwitch() {
    // Only the origin counts: {10, 20, 200, 80} gives {10, 20, 51, 31}.
    setFrame({frame.origin, {51, 31}});
}

void UISwitch::setOn(bool on, bool) {
    if (on_ == on)
        return;
    on_ = on;
    setNeedsDisplay();
}

void UISwitch::setOnTintColor(std::shared_ptr<UIColor> color) {
    onTintColor_ = color ? std::move(color) : UIColor::systemGreen();
    setNeedsDisplay();
}

void UISwitch::didTap() {
    setOn(!on_, true);
    sendActions(valueChanged);
}
