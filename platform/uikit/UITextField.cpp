/*
 * Keeps the committed text, the selection and an input method's composition apart, and joins them
 * only for display. Typing and deleting become a TextEdit that passes through submitEdit(), which
 * asks the delegate, changes the text, moves the selection and sends editingChanged; setText()
 * bypasses all of that. Selection positions count UTF-16 units, while offsets into the displayed
 * string count UTF-8 bytes, so code crossing between them must convert. displayedText() feeds
 * textPlacement(), and closestPosition() runs the same geometry backwards to turn a touch into a
 * text index. Touches select only once editing has begun; the tap that starts editing is handled
 * by didTap().
 */
#include "platform/uikit/UITextField.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextBoundaries.h"
#include "platform/foundation/Unicode.h"
#include "platform/uikit/TextIndex.h"
#include "platform/uikit/TextMeasurer.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/nib/NibProperties.h"
#include "platform/uikit/nib/NibValue.h"
#include "platform/uikit/text/TextGeometry.h"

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

// The initialiser runs the registration at program start; the bool only gives the call somewhere
// to live and is not read.
[[maybe_unused]] const bool outletsRegistered = [] {
    platform::nib::protocolOutlet("delegate", &UITextField::setDelegate, "UITextFieldDelegate");
    return true;
}();

// Two taps this close in time and place are a double tap.
constexpr double doubleTapInterval = 0.4;
constexpr CGFloat doubleTapDistance = 10;

// The bullet takes three bytes in UTF-8, which is why the offset code multiplies and divides by
// bullets(1).size().
std::string bullets(std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += "\u2022";
    return out;
}

} // namespace

// One object shared by all fields. The constructor copies its value, so a later change affects
// only fields created afterwards.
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
    // text_ must hold a value at all times, since the rest of the class dereferences it without
    // checking.
    text_ = text.value_or(std::string());
    // The old selection may not fit the new text, so the caret goes to the end, counted in UTF-16
    // units: "a" plus an emoji outside the basic plane gives 3.
    selection_.moveTo(*text_, platform::unicode::utf16Length(*text_), false);
    markedText_.clear();
    setNeedsDisplay();
}

// The plain and attributed placeholders mirror each other, and the last setter called wins.
// Setting plain text therefore drops earlier attributes.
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
    // The intrinsic height comes from the font's line height.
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
    selection_.select(*text_, range);
    selectionDidMove();
}

// Only the display changes: the delegate is not asked and no editingChanged is sent until the text
// is committed through insertText().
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

// The delegate may refuse first, then the base class; only after both agree does the state change.
// A field already editing returns true without asking or notifying again.
bool UITextField::becomeFirstResponder() {
    if (editing_)
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // Holds a reference through the callbacks, which might otherwise release the last one while
    // this method is still running.
    auto self = sharedAs<UITextField>();
    auto d = delegate();
    if (d && !d->textFieldShouldBeginEditing(*this))
        return false;
    if (!UIControl::becomeFirstResponder())
        return false;
    // Set before the selection, because selectionDidMove() starts the caret's blink only while
    // editing.
    editing_ = true;
    setSelectedRange({platform::unicode::utf16Length(*text_), 0});
    if (d)
        d->textFieldDidBeginEditing(*this);
    sendActions(editingDidBegin);
    return true;
}

// Mirrors becomeFirstResponder(): a refusal by the delegate or the base class leaves the field
// editing, with its composition intact. On success an unfinished composition is dropped, not added
// to the text.
bool UITextField::resignFirstResponder() {
    if (!editing_)
        return UIControl::resignFirstResponder();
    auto self = sharedAs<UITextField>();
    auto d = delegate();
    if (d && !d->textFieldShouldEndEditing(*this))
        return false;
    if (!UIControl::resignFirstResponder())
        return false;
    // Cleared before the notifications, so a handler that reads isEditing() already sees false.
    editing_ = false;
    blink_.stop();
    markedText_.clear();
    if (d)
        d->textFieldDidEndEditing(*this);
    sendActions(editingDidEnd);
    setNeedsDisplay();
    return true;
}

void UITextField::touchesBegan(const UITouchList& touches, UIEvent* event) {
    UIControl::touchesBegan(touches, event);
    // Reset ahead of the early return, so a touch that is ignored cannot carry on an earlier drag.
    touchSelecting_ = false;
    // A composition stays where it began until the input method commits or drops it.
    if (!editing_ || touches.empty() || !isEnabled() || !markedText_.empty())
        return;
    CGPoint p = touches.front()->location(this);
    const double now = RunLoop::main().now();
    // A negative lastTapTime_ means there is no tap to pair with. Taps at 10.0 and 10.3 seconds, 6
    // points apart, make a double tap; at 10.5 the second would count as a new first tap.
    const bool doubleTap = lastTapTime_ >= 0 && now - lastTapTime_ <= doubleTapInterval &&
                           std::hypot(p.x - lastTapPoint_.x, p.y - lastTapPoint_.y) <= doubleTapDistance;
    if (doubleTap) {
        selection_.selectWord(*text_, closestPosition(p));
        // Forgets the pair, so a third quick tap places the caret instead of selecting a word
        // again.
        lastTapTime_ = -1;
    } else {
        // Fixes the end of the selection that stays put; touchesMoved() passes true to extend from
        // it.
        selection_.moveTo(*text_, closestPosition(p), false);
        touchSelecting_ = true;
    }
    selectionDidMove();
}

void UITextField::touchesMoved(const UITouchList& touches, UIEvent* event) {
    UIControl::touchesMoved(touches, event);
    if (!touchSelecting_ || touches.empty())
        return;
    selection_.moveTo(*text_, closestPosition(touches.front()->location(this)), true);
    selectionDidMove();
}

void UITextField::touchesEnded(const UITouchList& touches, UIEvent* event) {
    if (!touches.empty())
        touchPoint_ = touches.front()->location(this);
    // Both flags are read before the base class call, since handlers run from there could change
    // the selection.
    const bool selected = !selection_.isEmpty();
    const bool wasSelecting = touchSelecting_;
    touchSelecting_ = false;
    UIControl::touchesEnded(touches, event);
    // A tap (not the end of a drag or a double tap) may begin the next double tap.
    if (wasSelecting && !selected) {
        lastTapTime_ = RunLoop::main().now();
        lastTapPoint_ = touchPoint_;
    }
}

// Handles the tap that starts editing; when the field is already editing, touchesBegan() has
// placed the caret. Becoming first responder puts the caret at the end, so it can move to the
// tapped place only afterwards.
void UITextField::didTap() {
    if (editing_ || !becomeFirstResponder())
        return;
    selection_.moveTo(*text_, closestPosition(touchPoint_), false);
    selectionDidMove();
    // Recorded here because touchesEnded() skips a touch that began before editing. A quick second
    // tap can then select a word.
    lastTapTime_ = RunLoop::main().now();
    lastTapPoint_ = touchPoint_;
}

// Returns true only if the text changed. A refusal by the delegate, or a replacement that yields
// no result, returns before text, selection or listeners are touched.
bool UITextField::submitEdit(const TextEdit& edit) {
    auto self = sharedAs<UITextField>();
    if (auto d = delegate(); d && !d->textField(*this, edit.range, edit.replacement))
        return false;
    auto changed = platform::unicode::replacingCharacters(*text_, edit.range, edit.replacement);
    if (!changed)
        return false;
    // Text first, then selection, then the action, so that an editingChanged handler sees both
    // already updated.
    text_ = std::move(changed.value());
    selection_.applied(edit);
    selectionDidMove();
    sendActions(editingChanged);
    return true;
}

void UITextField::selectionDidMove() {
    if (editing_)
        blink_.restart();
    setNeedsDisplay();
}

std::size_t UITextField::lineBoundary(bool end) const {
    return end ? platform::unicode::utf16Length(*text_) : 0;
}

// Makes pasted text fit one line: each line break becomes one space, and a CR LF pair counts as
// one break, so "a\r\nb\nc" becomes "a b c". Going byte by byte is sound in UTF-8, where the bytes
// of a multi-byte character never equal CR or LF.
std::string UITextField::pastable(std::string text) const {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i] == '\n' || text[i] == '\r' ? ' ' : text[i];
    }
    return out;
}

void UITextField::insertText(const std::string& text) {
    if (!editing_)
        return;
    // Committed text takes the composition's place, so the composition must go first or both would
    // be shown.
    markedText_.clear();
    // Return is never inserted. Without a delegate it counts as accepted, and the action is sent
    // without ending editing here.
    if (text == "\n") {
        auto self = sharedAs<UITextField>();
        auto d = delegate();
        bool shouldReturn = !d || d->textFieldShouldReturn(*this);
        if (shouldReturn)
            sendActions(editingDidEndOnExit);
        return;
    }
    submitEdit(selection_.replacingSelection(text));
}

void UITextField::deleteBackward() {
    if (!editing_)
        return;
    // When there is no edit to make, the delegate is not asked and no action is sent.
    if (auto edit = selection_.deletingBackward(*text_))
        submitEdit(*edit);
}

bool UITextField::pressKey(Key key, KeyModifiers modifiers) {
    if (!editing_)
        return false;
    // The shared editing keys come first; the base class sees only what they leave unhandled.
    return handleTextEditingKey(*this, key, modifiers) || UIControl::pressKey(key, modifiers);
}

bool UITextField::showsPlaceholder() const {
    return text_->empty() && markedText_.empty();
}

NSAttributedString UITextField::displayedText() const {
    using Key = NSAttributedString::Key;
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setAlignment(textAlignment_);
    // textPlacement() and intrinsicContentSize() fall back to the same 17-point font; change all
    // three together, or text and layout will disagree.
    NSAttributedString::Attributes base{{Key::font, font_ ? font_ : UIFont::systemFont(17)},
                                        {Key::paragraphStyle, std::shared_ptr<NSParagraphStyle>(style)}};
    if (showsPlaceholder()) {
        NSMutableAttributedString shown(attributedPlaceholder_.value_or(NSAttributedString()));
        for (const auto& run : shown.runs()) {
            // Starts from the field's defaults and lets the run's own attributes overwrite them,
            // so a placeholder with a colour but no font keeps its colour and gets the field's
            // font.
            NSAttributedString::Attributes fill = base;
            fill[Key::foregroundColor] = UIColor::placeholderText();
            for (const auto& [key, value] : run.attributes)
                fill[key] = value;
            shown.setAttributes(fill, run.range);
        }
        return shown;
    }
    base[Key::foregroundColor] = textColor_ ? textColor_ : UIColor::label();
    if (secure_) {
        // A composition shows as bullets too, one per character.
        std::string all = *text_;
        all.insert(platform::textindex::utf8Offset(all, selection_.range().location), markedText_);
        // Counts graphemes rather than bytes or UTF-16 units, so an accented letter or an emoji
        // shows as one bullet.
        return NSAttributedString(bullets(platform::unicode::graphemeCount(all)), base);
    }
    if (markedText_.empty())
        return NSAttributedString(*text_, base);
    // The composition takes the selection's place until it is committed, underlined.
    const NSRange r = selection_.range();
    // substr() counts bytes, so the selection's UTF-16 ends are converted first. In "né" with "é"
    // selected, range 1 to 2 becomes bytes 1 to 3.
    const std::size_t from = platform::textindex::utf8Offset(*text_, r.location);
    const std::size_t to = platform::textindex::utf8Offset(*text_, r.end());
    NSMutableAttributedString shown(text_->substr(0, from), base);
    auto underlined = base;
    underlined[Key::underlineStyle] = static_cast<int>(NSUnderlineStyle::single);
    shown.append(NSAttributedString(markedText_, underlined));
    shown.append(NSAttributedString(text_->substr(to), base));
    return shown;
}

// For index 2 in "héllo" the text before it is "hé": 3 bytes when shown plainly, but two bullets,
// 6 bytes, when secure.
std::size_t UITextField::displayedOffset(std::size_t utf16Index) const {
    std::string_view before(*text_);
    before = before.substr(0, platform::textindex::utf8Offset(before, utf16Index));
    if (secure_)
        return platform::unicode::graphemeCount(before) * bullets(1).size();
    return before.size();
}

std::size_t UITextField::displayedCaretOffset() const {
    if (markedText_.empty())
        return displayedOffset(selection_.focus());
    // The composition starts at the selection's start and the caret follows it. With the caret at
    // 1 in "ab" and "xyz" being composed, this gives 1 + 3 = 4, or 3 + 9 = 12 in bullets.
    const std::size_t start = displayedOffset(selection_.range().location);
    return start +
           (secure_ ? platform::unicode::graphemeCount(markedText_) * bullets(1).size() : markedText_.size());
}

UITextField::TextPlacement UITextField::textPlacement() const {
    const CGRect b = bounds();
    const auto font = font_ ? font_ : UIFont::systemFont(17);
    const NSAttributedString shown = displayedText();
    const bool placeholder = showsPlaceholder();
    const CGSize size = TextMeasurer::measure({shown, 0, 1, NSLineBreakMode::byClipping});
    const CGFloat caret =
        placeholder ? 0 : TextGeometry::caretRect({shown, 0}, displayedCaretOffset()).origin.x;
    CGFloat left = 0;
    // Text that is too wide ignores the alignment and slides just far enough to show the caret,
    // with 2 points kept for it. In a field 100 wide with the caret at 150, left is 98 - 150 =
    // -52; with the caret at 40 it stays 0, so no gap opens on the left.
    if (size.width > b.width() - 2)
        left = std::min<CGFloat>(0, b.width() - 2 - caret);
    else if (textAlignment_ == NSTextAlignment::center)
        left = (b.width() - size.width) / 2;
    else if (textAlignment_ == NSTextAlignment::right)
        left = b.width() - size.width;
    // Empty text has no line to measure, so the font supplies the height.
    const CGFloat lineHeight = shown.string().empty() ? font->lineHeight() : size.height;
    // Over a placeholder the caret stands where typing will start.
    CGFloat caretX = left + caret;
    if (placeholder)
        caretX = textAlignment_ == NSTextAlignment::center  ? b.width() / 2
                 : textAlignment_ == NSTextAlignment::right ? b.width() - 2
                                                            : 0;
    // The clamp matters for right-aligned text: 50 points of text in a field of 100 put the end
    // caret at 100, and it is drawn at 98.
    return {{left, (b.height() - lineHeight) / 2}, lineHeight, std::clamp<CGFloat>(caretX, 0, b.width() - 2)};
}

// A composition is displayed in place of the selection, so the caret shows then even though the
// selection is not empty.
bool UITextField::isCaretVisible() const {
    return editing_ && blink_.isOn() && (selection_.isEmpty() || !markedText_.empty());
}

// Expects no composition: the hit offset refers to the displayed string, which matches the text
// only without one. Empty text returns 0 at once, so a tap on the placeholder is not measured
// against its letters.
std::size_t UITextField::closestPosition(CGPoint point) const {
    if (text_->empty())
        return 0;
    const NSAttributedString shown = displayedText();
    const TextPlacement placement = textPlacement();
    const std::size_t at =
        TextGeometry::indexAt({shown, 0}, {point.x - placement.origin.x, point.y - placement.origin.y});
    std::size_t index = 0;
    if (secure_) {
        // Turns the byte offset among bullets into a character count and then walks that many
        // graphemes through the real text: offset 6 means two characters, which is index 2 in
        // "héllo".
        const std::size_t characters = at / bullets(1).size();
        for (std::size_t i = 0; i < characters; ++i)
            index = platform::unicode::nextGraphemeBoundary(*text_, index);
    } else {
        index = platform::textindex::utf16Index(*text_, at);
    }
    // A tap inside a character puts the caret before it.
    const std::size_t after = platform::unicode::nextGraphemeBoundary(*text_, index);
    // Steps to the next boundary and back to find the start of the character holding index. For
    // "e" with a combining accent and index 1, after is 2 and before is 0, so the caret goes to 0.
    // At the end of the text after equals index, which is kept.
    const std::size_t before = platform::unicode::previousGraphemeBoundary(*text_, after);
    return before == index || after == index ? index : before;
}

CGSize UITextField::intrinsicContentSize() const {
    auto font = font_ ? font_ : UIFont::systemFont(17);
    // The width is left to the layout. A line height of 20.3 gives 21 + 8 = 29.
    return {noIntrinsicMetric, std::ceil(font->lineHeight()) + 8};
}
