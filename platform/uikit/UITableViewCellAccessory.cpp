/*
 * A view built with a glyph is not opaque, takes no touches and reports a fixed size for that
 * glyph.
 */
#include "platform/uikit/UITableViewCellAccessory.h"

#include "platform/uikit/UIColor.h"

ZB_REGISTER_CLASS(UITableViewCellAccessory, UIView) {}

UITableViewCellAccessory::UITableViewCellAccessory(Glyph glyph)
    : glyph_(glyph) {
    setOpaque(false);
    setUserInteractionEnabled(false);
}

CGSize UITableViewCellAccessory::sizeThatFits(CGSize) const {
    return glyph_ == Glyph::chevron ? CGSize{8, 14} : CGSize{15, 12};
}
