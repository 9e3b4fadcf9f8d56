/*
 * Replaces the nib's font, if there is one, with its device-adjusted size.
 */
#include "ui/GenericTextField.h"

#include "ui/UIFontExtension.h"

ZB_REGISTER_CLASS(GenericTextField, UITextField) {}

void GenericTextField::awakeFromNib() {
    UITextField::awakeFromNib();
    if (auto current = font())
        setFont(deviceAdjustedFont(*current));
}
