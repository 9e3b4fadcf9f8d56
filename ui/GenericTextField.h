#pragma once

#include "platform/uikit/UITextField.h"

// A text field whose text size follows the device's screen height.
class GenericTextField : public UITextField {
    ZB_OBJECT(GenericTextField)
public:
    GenericTextField() = default;
    explicit GenericTextField(const CGRect& frame)
        : UITextField(frame) {}

    void awakeFromNib() override;
};
