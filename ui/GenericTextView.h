#pragma once

#include "platform/uikit/UITextView.h"

// A text view whose text size follows the device's screen height.
class GenericTextView : public UITextView {
    ZB_OBJECT(GenericTextView)
public:
    GenericTextView() = default;
    explicit GenericTextView(const CGRect& frame)
        : UITextView(frame) {}

    void awakeFromNib() override;
};
