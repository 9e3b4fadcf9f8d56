// The properties that interface files set on every view and text field of the application:
//   UIView:      cornerRadius (also turns clipping on, even at 0), borderColorApp, borderWidth
//   UITextField: placeholderColor (the placeholder text in that colour; none changes nothing)
// They are registered when the program starts; nothing calls them in code.
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/nib/NibProperties.h"
#include "platform/uikit/nib/NibValue.h"

namespace {

using namespace platform::nib;

[[maybe_unused]] const bool registered = [] {
    extendProperty<UIView>(
        "cornerRadius",
        [](UIView& v, const Value& x) {
            v.layer().setCornerRadius(numberValue(x));
            v.layer().setMasksToBounds(true);
        },
        [](const UIView& v) { return Value(v.layer().cornerRadius()); });
    extendProperty<UIView>(
        "borderColorApp",
        [](UIView& v, const Value& x) {
            auto color = colorValue(x);
            // The layer keeps the platform colour value, as a CGColor would.
            v.layer().setBorderColor(color ? std::make_shared<UIColor>(color->cgColor()) : nullptr);
        },
        [](const UIView& v) {
            const auto& color = v.layer().borderColor();
            return color ? Value(UIColor(color->cgColor()).hexString()) : Value();
        });
    extendProperty<UIView>(
        "borderWidth", [](UIView& v, const Value& x) { v.layer().setBorderWidth(numberValue(x)); },
        [](const UIView& v) { return Value(v.layer().borderWidth()); });
    extendProperty<UITextField>("placeholderColor", [](UITextField& field, const Value& x) {
        auto color = colorValue(x);
        if (!color)
            return;
        field.setAttributedPlaceholder(NSAttributedString(
            field.placeholder().value_or(""), {{NSAttributedString::Key::foregroundColor, color}}));
    });
    return true;
}();

} // namespace
