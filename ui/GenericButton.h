#pragma once

#include "platform/uikit/UIButton.h"

// A button whose title size follows the device's screen height; tagged 101 it is drawn as a
// pill in the pill colour, at every layout.
class GenericButton : public UIButton {
    ZB_OBJECT(GenericButton)
public:
    static constexpr int pillTag = 101;

    GenericButton() = default;
    explicit GenericButton(const CGRect& frame)
        : UIButton(frame) {}

    void awakeFromNib() override;
    void layoutSubviews() override;
};
