#pragma once

#include "platform/uikit/UIControl.h"

// An on/off control; a tap flips it and sends value-changed. Setting it in code sends nothing.
class UISwitch : public UIControl {
    ZB_OBJECT(UISwitch)
public:
    UISwitch();
    explicit UISwitch(const CGRect& frame);

    bool isOn() const { return on_; }
    void setOn(bool on) { setOn(on, false); }
    void setOn(bool on, bool animated);
    const std::shared_ptr<UIColor>& onTintColor() const { return onTintColor_; }
    void setOnTintColor(std::shared_ptr<UIColor> color);

    CGSize intrinsicContentSize() const override { return {51, 31}; }
    CGSize sizeThatFits(CGSize) const override { return {51, 31}; }

protected:
    void didTap() override;

private:
    bool on_ = false;
    std::shared_ptr<UIColor> onTintColor_;
};
