/*
 * Scales the font on loading from a nib and exposes the line spacing as the nib property "space".
 */
#include "ui/GenericLabel.h"

#include "platform/uikit/nib/NibValue.h"
#include "ui/UIFontExtension.h"

ZB_REGISTER_CLASS(GenericLabel, UILabel) {
    c.property(
        "space", [](GenericLabel& l, const Value& v) { l.setSpace(platform::nib::numberValue(v)); },
        [](const GenericLabel& l) { return Value(l.space()); }, true);
}

void GenericLabel::setSpace(CGFloat space) {
    space_ = space;
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setLineSpacing(space);
    // The paragraph style covers the whole text and carries its own alignment, so the label's
    // alignment has to be copied in or it would be lost.
    style->setAlignment(textAlignment());
    NSMutableAttributedString spaced(text().value_or(""));
    spaced.addAttribute(NSAttributedString::Key::paragraphStyle, std::shared_ptr<NSParagraphStyle>(style),
                        {0, spaced.length()});
    setAttributedText(std::move(spaced));
}

void GenericLabel::awakeFromNib() {
    UILabel::awakeFromNib();
    setFont(deviceAdjustedFont(*font()));
}
