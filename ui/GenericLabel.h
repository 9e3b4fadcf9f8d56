#pragma once

#include "platform/uikit/UILabel.h"

// A label whose text size follows the device's screen height, with extra space between its
// lines settable from interface files.
class GenericLabel : public UILabel {
    ZB_OBJECT(GenericLabel)
public:
    GenericLabel() = default;
    explicit GenericLabel(const CGRect& frame)
        : UILabel(frame) {}

    CGFloat space() const { return space_; }
    // Replaces the attributed text with the plain text at this line spacing and the current
    // alignment.
    void setSpace(CGFloat space);

    void awakeFromNib() override;

private:
    CGFloat space_ = 0;
};
