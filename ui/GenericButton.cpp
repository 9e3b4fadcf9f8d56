/*
 * Adjusts the title font once on loading from a nib and redoes the pill shape at layout.
 */
#include "ui/GenericButton.h"

#include "platform/uikit/UILabel.h"
#include "ui/Colors.h"
#include "ui/UIFontExtension.h"

ZB_REGISTER_CLASS(GenericButton, UIButton) {}

void GenericButton::awakeFromNib() {
    UIButton::awakeFromNib();
    if (auto label = titleLabel())
        label->setFont(deviceAdjustedFont(*label->font()));
}

void GenericButton::layoutSubviews() {
    UIButton::layoutSubviews();
    if (tag() != pillTag)
        return;
    // Half the current height gives semicircular ends: 44 points give a radius of 22.
    layer().setCornerRadius(frame().size.height * 0.5);
    layer().setMasksToBounds(true);
    setBackgroundColor(pillButtonColor());
}
