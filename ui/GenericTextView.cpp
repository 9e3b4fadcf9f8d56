/*
 * Adjusts the font after the nib has loaded, leaving an unset font alone.
 */
#include "ui/GenericTextView.h"

#include "ui/UIFontExtension.h"

ZB_REGISTER_CLASS(GenericTextView, UITextView) {}

void GenericTextView::awakeFromNib() {
    UITextView::awakeFromNib();
    if (auto current = font())
        setFont(deviceAdjustedFont(*current));
}
