#pragma once

#include "platform/uikit/UIView.h"

// The glyph a standard cell shows at its trailing edge for its accessory type: the disclosure
// chevron or the checkmark (the renderer draws them).
class UITableViewCellAccessory : public UIView {
    ZB_OBJECT(UITableViewCellAccessory)
public:
    enum class Glyph { chevron, checkmark };

    UITableViewCellAccessory() = default;
    explicit UITableViewCellAccessory(Glyph glyph);

    Glyph glyph() const { return glyph_; }
    // The glyph's own size, in points.
    CGSize sizeThatFits(CGSize size) const override;

private:
    Glyph glyph_ = Glyph::chevron;
};
