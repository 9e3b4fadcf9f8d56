#include "platform/render/CairoSupport.h"
#include "platform/render/TextLayout.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UITextField.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace platform::render {

namespace {

// The UTF-8 offset of a UTF-16 index into `text` (the end when past it).
std::size_t utf8Offset(const std::string& text, std::size_t utf16Index) {
    std::size_t units = 0, i = 0;
    while (i < text.size() && units < utf16Index) {
        unsigned char lead = text[i];
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        i = std::min(text.size(), i + length);
    }
    return i;
}

std::string bullets(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            out += "\u2022";
    return out;
}

// The field's text (or its placeholder), the IME composition underlined at the caret, and
// the caret while editing, all on one line in the middle of the field.
void paintTextField(cairo_t* cr, UIView& view) {
    auto& field = static_cast<UITextField&>(view);
    const CGRect bounds = field.bounds();
    auto font = field.font() ? field.font() : UIFont::systemFont(17);
    auto color = field.textColor() ? field.textColor() : UIColor::label();
    const std::string text =
        field.isSecureTextEntry() ? bullets(field.text().value_or("")) : field.text().value_or("");
    const std::string& marked = field.markedText();
    using Key = NSAttributedString::Key;

    std::size_t caret = 0;
    NSMutableAttributedString shown;
    if (text.empty() && marked.empty()) {
        // The field fills in what the placeholder leaves unset: its font and the placeholder grey.
        shown = NSMutableAttributedString(field.displayedText());
    } else {
        caret = utf8Offset(text, field.selectedRange().location);
        std::string before = text.substr(0, caret), after = text.substr(caret);
        shown = NSMutableAttributedString(before, {{Key::font, font}, {Key::foregroundColor, color}});
        if (!marked.empty())
            shown.append(NSAttributedString(
                marked, {{Key::font, font},
                         {Key::foregroundColor, color},
                         {Key::underlineStyle, static_cast<int>(NSUnderlineStyle::single)}}));
        shown.append(NSAttributedString(after, {{Key::font, font}, {Key::foregroundColor, color}}));
        caret += marked.size();
    }
    // One unwrapped line; when it is wider than the field it slides left so the caret stays in view.
    TextLayout layout(shown, {0, 1, NSLineBreakMode::byClipping});
    const CGSize size = layout.size();
    const bool placeholder = text.empty() && marked.empty();
    const CGFloat caretX = placeholder ? 0 : layout.caretOffset(caret);
    CGFloat left = 0;
    if (size.width > bounds.width() - 2) {
        left = std::min<CGFloat>(0, bounds.width() - 2 - caretX);
    } else if (field.textAlignment() == NSTextAlignment::center) {
        left = (bounds.width() - size.width) / 2;
    } else if (field.textAlignment() == NSTextAlignment::right) {
        left = bounds.width() - size.width;
    }
    const CGFloat lineHeight = shown.string().empty() ? font->lineHeight() : size.height;
    const CGFloat top = (bounds.height() - lineHeight) / 2;
    cairo_rectangle(cr, 0, 0, bounds.width(), bounds.height());
    cairo_clip(cr);
    if (!shown.string().empty()) {
        // Runs carry their own colours; this covers any that has none.
        setSourceColor(cr, placeholder ? *UIColor::placeholderText() : *color);
        cairo_move_to(cr, left, top);
        pango_cairo_show_layout(cr, layout.layout());
    }
    if (field.isEditing()) {
        // Over a placeholder the caret stands where typing will start.
        const CGFloat x = placeholder
                              ? (field.textAlignment() == NSTextAlignment::center ? bounds.width() / 2 : 0)
                              : left + caretX;
        auto tint = field.tintColor() ? field.tintColor() : UIColor::systemBlue();
        setSourceColor(cr, *tint);
        cairo_rectangle(cr, std::clamp<CGFloat>(x, 0, bounds.width() - 2), top, 2, lineHeight);
        cairo_fill(cr);
    }
}

const bool registered = ViewPainters::add("UITextField", paintTextField);

} // namespace

} // namespace platform::render
