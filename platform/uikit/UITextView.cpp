#include "platform/uikit/UITextView.h"

#include "platform/foundation/Unicode.h"
#include "platform/uikit/TextIndex.h"
#include "platform/uikit/nib/NibProperties.h"
#include "platform/uikit/nib/NibValue.h"

ZB_REGISTER_CLASS(UITextView, UIScrollView) {
    using namespace platform::nib;
    c.property("text", [](UITextView& v, const Value& x) { v.setText(stringValue(x)); });
    c.property("font", [](UITextView& v, const Value& x) { v.setFont(fontValue(x)); });
    c.property("textColor", [](UITextView& v, const Value& x) { v.setTextColor(colorValue(x)); });
    c.property("textAlignment",
               [](UITextView& v, const Value& x) { v.setTextAlignment(textAlignmentValue(x)); });
    c.property("isEditable", [](UITextView& v, const Value& x) { v.setEditable(boolValue(x)); });
    c.property("isSelectable", [](UITextView& v, const Value& x) { v.setSelectable(boolValue(x)); });
}

namespace {

[[maybe_unused]] const bool outletsRegistered = [] {
    platform::nib::protocolOutlet("delegate", &UITextView::setDelegate, "UITextViewDelegate");
    return true;
}();

} // namespace

UITextView::UITextView() = default;

UITextView::UITextView(const CGRect& frame)
    : UITextView() {
    setFrame(frame);
}

void UITextView::setText(std::string text) {
    text_ = std::move(text);
    setNeedsDisplay();
}

void UITextView::setFont(std::shared_ptr<UIFont> font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

void UITextView::setTextColor(std::shared_ptr<UIColor> color) {
    textColor_ = std::move(color);
    setNeedsDisplay();
}

void UITextView::setTextAlignment(NSTextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void UITextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable && editing_)
        resignFirstResponder();
}

NSAttributedString UITextView::displayedText() const {
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setAlignment(textAlignment_);
    return NSAttributedString(
        text_, {{NSAttributedString::Key::font, font_ ? font_ : UIFont::systemFont(12)},
                {NSAttributedString::Key::foregroundColor, textColor_ ? textColor_ : UIColor::label()},
                {NSAttributedString::Key::paragraphStyle, std::shared_ptr<NSParagraphStyle>(style)}});
}

bool UITextView::becomeFirstResponder() {
    if (editing_)
        return true;
    auto self = sharedAs<UITextView>();
    auto d = delegate();
    if (!editable_ || (d && !d->textViewShouldBeginEditing(*this)))
        return false;
    if (!UIScrollView::becomeFirstResponder())
        return false;
    editing_ = true;
    if (d)
        d->textViewDidBeginEditing(*this);
    return true;
}

bool UITextView::resignFirstResponder() {
    if (!editing_)
        return UIScrollView::resignFirstResponder();
    auto self = sharedAs<UITextView>();
    if (!UIScrollView::resignFirstResponder())
        return false;
    editing_ = false;
    if (auto d = delegate())
        d->textViewDidEndEditing(*this);
    return true;
}

bool UITextView::replace(NSRange range, const std::string& replacement) {
    auto self = sharedAs<UITextView>();
    auto d = delegate();
    if (d && !d->textView(*this, range, replacement))
        return false;
    auto changed = platform::unicode::replacingCharacters(text_, range, replacement);
    if (!changed)
        return false;
    text_ = std::move(changed.value());
    setNeedsDisplay();
    if (d)
        d->textViewDidChange(*this);
    return true;
}

void UITextView::insertText(const std::string& text) {
    if (!editing_)
        return;
    std::size_t end = platform::unicode::utf16Length(text_);
    replace({end, 0}, text);
}

void UITextView::deleteBackward() {
    if (!editing_)
        return;
    NSRange range = platform::textindex::previousCharacter(text_, platform::unicode::utf16Length(text_));
    if (range.length > 0)
        replace(range, "");
}

void UITextView::touchesEnded(const UITouchList& touches, UIEvent* event) {
    bool wasDragging = isDragging();
    UIScrollView::touchesEnded(touches, event);
    if (!wasDragging && editable_)
        becomeFirstResponder();
}
