#include "platform/uikit/UITextField.h"

#include "platform/foundation/Unicode.h"
#include "platform/uikit/TextIndex.h"
#include "platform/uikit/TextMeasurer.h"
#include "platform/uikit/nib/NibProperties.h"
#include "platform/uikit/nib/NibValue.h"

#include <cmath>

ZB_REGISTER_CLASS(UITextField, UIControl) {
    using namespace platform::nib;
    c.property("text", [](UITextField& v, const Value& x) { v.setText(stringValue(x)); });
    c.property("placeholder", [](UITextField& v, const Value& x) { v.setPlaceholder(stringValue(x)); });
    c.property("font", [](UITextField& v, const Value& x) { v.setFont(fontValue(x)); });
    c.property("textColor", [](UITextField& v, const Value& x) { v.setTextColor(colorValue(x)); });
    c.property("textAlignment",
               [](UITextField& v, const Value& x) { v.setTextAlignment(textAlignmentValue(x)); });
    c.property("autocapitalizationType", [](UITextField& v, const Value& x) {
        v.setAutocapitalizationType(enumValue<UITextAutocapitalizationType>(
            x, {{"none", UITextAutocapitalizationType::none},
                {"words", UITextAutocapitalizationType::words},
                {"sentences", UITextAutocapitalizationType::sentences},
                {"allCharacters", UITextAutocapitalizationType::allCharacters}}));
    });
    c.property("keyboardType", [](UITextField& v, const Value& x) {
        v.setKeyboardType(
            enumValue<UIKeyboardType>(x, {{"default", UIKeyboardType::default_},
                                          {"asciiCapable", UIKeyboardType::asciiCapable},
                                          {"numbersAndPunctuation", UIKeyboardType::numbersAndPunctuation},
                                          {"URL", UIKeyboardType::URL},
                                          {"numberPad", UIKeyboardType::numberPad},
                                          {"phonePad", UIKeyboardType::phonePad},
                                          {"emailAddress", UIKeyboardType::emailAddress}}));
    });
    c.property("returnKeyType", [](UITextField& v, const Value& x) {
        v.setReturnKeyType(enumValue<UIReturnKeyType>(x, {{"default", UIReturnKeyType::default_},
                                                          {"go", UIReturnKeyType::go},
                                                          {"google", UIReturnKeyType::google},
                                                          {"join", UIReturnKeyType::join},
                                                          {"next", UIReturnKeyType::next},
                                                          {"route", UIReturnKeyType::route},
                                                          {"search", UIReturnKeyType::search},
                                                          {"send", UIReturnKeyType::send},
                                                          {"done", UIReturnKeyType::done}}));
    });
    c.property("isSecureTextEntry",
               [](UITextField& v, const Value& x) { v.setSecureTextEntry(boolValue(x)); });
}

namespace {

[[maybe_unused]] const bool outletsRegistered = [] {
    platform::nib::protocolOutlet("delegate", &UITextField::setDelegate, "UITextFieldDelegate");
    return true;
}();

} // namespace

UITextField::Appearance& UITextField::appearance() {
    static Appearance proxy;
    return proxy;
}

UITextField::UITextField()
    : keyboardAppearance_(appearance().keyboardAppearance) {
    setOpaque(false);
}

UITextField::UITextField(const CGRect& frame)
    : UITextField() {
    setFrame(frame);
}

void UITextField::setText(std::optional<std::string> text) {
    text_ = text.value_or(std::string());
    std::size_t end = platform::unicode::utf16Length(*text_);
    selectedRange_ = {end, 0};
    markedText_.clear();
    setNeedsDisplay();
}

void UITextField::setPlaceholder(std::optional<std::string> placeholder) {
    placeholder_ = std::move(placeholder);
    attributedPlaceholder_.reset();
    if (placeholder_)
        attributedPlaceholder_ = NSAttributedString(*placeholder_);
    setNeedsDisplay();
}

void UITextField::setAttributedPlaceholder(std::optional<NSAttributedString> placeholder) {
    attributedPlaceholder_ = std::move(placeholder);
    placeholder_ =
        attributedPlaceholder_ ? std::optional<std::string>(attributedPlaceholder_->string()) : std::nullopt;
    setNeedsDisplay();
}

void UITextField::setFont(std::shared_ptr<UIFont> font) {
    font_ = std::move(font);
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void UITextField::setTextColor(std::shared_ptr<UIColor> color) {
    textColor_ = std::move(color);
    setNeedsDisplay();
}

void UITextField::setTextAlignment(NSTextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void UITextField::setSelectedRange(NSRange range) {
    std::size_t length = platform::unicode::utf16Length(text_.value_or(""));
    std::size_t from = std::min(range.location, length);
    selectedRange_ = {from, std::min(range.length, length - from)};
    setNeedsDisplay();
}

void UITextField::setMarkedText(const std::string& text) {
    markedText_ = text;
    setNeedsDisplay();
}

void UITextField::unmarkText() {
    markedText_.clear();
    setNeedsDisplay();
}

bool UITextField::canBecomeFirstResponder() const {
    return isEnabled();
}

bool UITextField::becomeFirstResponder() {
    if (editing_)
        return true;
    if (!canBecomeFirstResponder())
        return false;
    auto self = sharedAs<UITextField>();
    auto d = delegate();
    if (d && !d->textFieldShouldBeginEditing(*this))
        return false;
    if (!UIControl::becomeFirstResponder())
        return false;
    editing_ = true;
    setSelectedRange({platform::unicode::utf16Length(text_.value_or("")), 0});
    if (d)
        d->textFieldDidBeginEditing(*this);
    sendActions(editingDidBegin);
    return true;
}

bool UITextField::resignFirstResponder() {
    if (!editing_)
        return UIControl::resignFirstResponder();
    auto self = sharedAs<UITextField>();
    auto d = delegate();
    if (d && !d->textFieldShouldEndEditing(*this))
        return false;
    if (!UIControl::resignFirstResponder())
        return false;
    editing_ = false;
    markedText_.clear();
    if (d)
        d->textFieldDidEndEditing(*this);
    sendActions(editingDidEnd);
    setNeedsDisplay();
    return true;
}

void UITextField::didTap() {
    becomeFirstResponder();
}

bool UITextField::replace(NSRange range, const std::string& replacement) {
    auto self = sharedAs<UITextField>();
    if (auto d = delegate(); d && !d->textField(*this, range, replacement))
        return false;
    auto changed = platform::unicode::replacingCharacters(text_.value_or(""), range, replacement);
    if (!changed)
        return false;
    text_ = std::move(changed.value());
    selectedRange_ = {range.location + platform::unicode::utf16Length(replacement), 0};
    setNeedsDisplay();
    sendActions(editingChanged);
    return true;
}

void UITextField::insertText(const std::string& text) {
    if (!editing_)
        return;
    markedText_.clear();
    if (text == "\n") {
        auto self = sharedAs<UITextField>();
        auto d = delegate();
        bool shouldReturn = !d || d->textFieldShouldReturn(*this);
        if (shouldReturn)
            sendActions(editingDidEndOnExit);
        return;
    }
    replace(selectedRange_, text);
}

void UITextField::deleteBackward() {
    if (!editing_)
        return;
    NSRange range = selectedRange_;
    if (range.length == 0)
        range = platform::textindex::previousCharacter(text_.value_or(""), range.location);
    if (range.length == 0)
        return;
    replace(range, "");
}

bool UITextField::showsPlaceholder() const {
    return text_.value_or("").empty() && markedText_.empty();
}

NSAttributedString UITextField::displayedText() const {
    using Key = NSAttributedString::Key;
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setAlignment(textAlignment_);
    NSAttributedString::Attributes base{{Key::font, font_ ? font_ : UIFont::systemFont(17)},
                                        {Key::paragraphStyle, std::shared_ptr<NSParagraphStyle>(style)}};
    if (showsPlaceholder()) {
        NSMutableAttributedString shown(attributedPlaceholder_.value_or(NSAttributedString()));
        for (const auto& run : shown.runs()) {
            NSAttributedString::Attributes fill = base;
            fill[Key::foregroundColor] = UIColor::placeholderText();
            for (const auto& [key, value] : run.attributes)
                fill[key] = value;
            shown.setAttributes(fill, run.range);
        }
        return shown;
    }
    base[Key::foregroundColor] = textColor_ ? textColor_ : UIColor::label();
    std::string text = text_.value_or("");
    if (!markedText_.empty())
        text.insert(std::min(platform::textindex::utf8Offset(text, selectedRange_.location), text.size()),
                    markedText_);
    if (secure_) {
        std::size_t characters = platform::unicode::graphemeCount(text);
        text.clear();
        for (std::size_t i = 0; i < characters; ++i)
            text += "\u2022";
    }
    return NSAttributedString(text, base);
}

CGSize UITextField::intrinsicContentSize() const {
    auto font = font_ ? font_ : UIFont::systemFont(17);
    return {noIntrinsicMetric, std::ceil(font->lineHeight()) + 8};
}
