/*
 * Ties text, selection, caret and scrolling together for a multi-line input. Typing and deleting
 * end in submitEdit, which asks the delegate, replaces the text, adjusts the selection, remeasures
 * the content and scrolls the caret into view; setText bypasses the delegate. Selection positions
 * count UTF-16 units while text_ is searched and laid out by UTF-8 offsets, so methods convert
 * between the two. editing_ follows first responder status and decides whether touches select text
 * or scroll.
 */
#include "platform/uikit/UITextView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextBoundaries.h"
#include "platform/foundation/Unicode.h"
#include "platform/uikit/TextIndex.h"
#include "platform/uikit/TextMeasurer.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/text/TextGeometry.h"

#include "platform/uikit/nib/NibProperties.h"
#include "platform/uikit/nib/NibValue.h"
#include <cmath>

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

// The constant is there for its initialiser, which registers the outlet during static
// initialisation without a call from elsewhere.
[[maybe_unused]] const bool outletsRegistered = [] {
    platform::nib::protocolOutlet("delegate", &UITextView::setDelegate, "UITextViewDelegate");
    return true;
}();

constexpr double doubleTapInterval = 0.4;
constexpr CGFloat doubleTapDistance = 10;

} // namespace

UITextView::UITextView() = default;

UITextView::UITextView(const CGRect& frame)
    : UITextView() {
    setFrame(frame);
}

// The caret goes to the end, and the delegate is neither asked nor told. text_ is stored first
// because the selection and the measuring both read it.
void UITextView::setText(std::string text) {
    text_ = std::move(text);
    selection_.moveTo(text_, platform::unicode::utf16Length(text_), false);
    updateContentSize();
    setNeedsDisplay();
}

void UITextView::setFont(std::shared_ptr<UIFont> font) {
    font_ = std::move(font);
    updateContentSize();
    setNeedsDisplay();
}

// Colour and alignment leave the measured height alone, so unlike the font they need a redraw but
// no new content size.
void UITextView::setTextColor(std::shared_ptr<UIColor> color) {
    textColor_ = std::move(color);
    setNeedsDisplay();
}

void UITextView::setTextAlignment(NSTextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

// The flag is stored before resigning, so a delegate told that editing ended already finds the
// view not editable.
void UITextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable && editing_)
        resignFirstResponder();
}

void UITextView::setSelectedRange(NSRange range) {
    selection_.select(text_, range);
    selectionDidMove();
}

// Measuring, hit testing and the caret all use this string, so they agree with what is drawn. The
// fallback font is repeated in caretRect and has to stay the same there.
NSAttributedString UITextView::displayedText() const {
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setAlignment(textAlignment_);
    return NSAttributedString(
        text_, {{NSAttributedString::Key::font, font_ ? font_ : UIFont::systemFont(12)},
                {NSAttributedString::Key::foregroundColor, textColor_ ? textColor_ : UIColor::label()},
                {NSAttributedString::Key::paragraphStyle, std::shared_ptr<NSParagraphStyle>(style)}});
}

// The padding comes off both sides, so 200 points leave 190. The floor of 1 keeps the width
// positive in a view that is narrower than its padding or has no size yet.
CGFloat UITextView::textWidth() const {
    return std::max<CGFloat>(1, bounds().width() - 2 * lineFragmentPadding);
}

bool UITextView::isCaretVisible() const {
    return editing_ && blink_.isOn() && selection_.isEmpty();
}

CGRect UITextView::caretRect() const {
    const std::size_t at = platform::textindex::utf8Offset(text_, selection_.focus());
    CGRect r = TextGeometry::caretRect({displayedText(), textWidth()}, at);
    // With empty text the height comes from the font, rounded up to a whole point.
    if (text_.empty()) {
        auto font = font_ ? font_ : UIFont::systemFont(12);
        r.size.height = std::ceil(font->lineHeight());
    }
    return r.offsetBy(textOrigin().x, textOrigin().y);
}

// Snaps to whole characters, so the caret can't land inside an emoji with a skin tone. Going to
// the next boundary and back gives the index itself if it was a boundary; from index 1 of a
// four-unit character, after is 4 and before is 0, so the result is 0. At the end of the text
// after equals index, and the index stands.
std::size_t UITextView::closestPosition(CGPoint point) const {
    const std::size_t at = TextGeometry::indexAt({displayedText(), textWidth()},
                                                 {point.x - textOrigin().x, point.y - textOrigin().y});
    const std::size_t index = platform::textindex::utf16Index(text_, at);
    const std::size_t after = platform::unicode::nextGraphemeBoundary(text_, index);
    const std::size_t before = platform::unicode::previousGraphemeBoundary(text_, after);
    return before == index || after == index ? index : before;
}

void UITextView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    updateContentSize();
}

// The width is the view's own, so long lines wrap and nothing extends sideways. The height adds
// the inset above and below: 40 points of text give 56. Each layout pass comes through here, so an
// unchanged size is not set again.
void UITextView::updateContentSize() {
    const CGSize text =
        TextMeasurer::measure({displayedText(), textWidth(), 0, NSLineBreakMode::byWordWrapping});
    const CGSize size{bounds().width(), text.height + 2 * textContainerInset};
    if (size != contentSize())
        setContentSize(size);
}

void UITextView::scrollCaretIntoView() {
    const CGRect caret = caretRect();
    const CGRect visible = bounds();
    CGPoint offset = contentOffset();
    // The bottom edge is handled first and the top last, so the top wins in a view too short for
    // both. In a view 100 high at offset 0, a caret from 120 to 135 gives 135 + 8 - 100 = 43.
    if (caret.maxY() + textContainerInset > visible.maxY())
        offset.y = caret.maxY() + textContainerInset - visible.height();
    if (caret.minY() - textContainerInset < offset.y)
        offset.y = std::max<CGFloat>(0, caret.minY() - textContainerInset);
    if (offset != contentOffset())
        setContentOffset(offset, false);
}

bool UITextView::becomeFirstResponder() {
    if (editing_)
        return true;
    // Keeps the view alive through the delegate's calls, which may drop the last other reference
    // to it.
    auto self = sharedAs<UITextView>();
    auto d = delegate();
    if (!editable_ || (d && !d->textViewShouldBeginEditing(*this)))
        return false;
    if (!UIScrollView::becomeFirstResponder())
        return false;
    editing_ = true;
    blink_.restart();
    setNeedsDisplay();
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
    // Cleared only once the base class has agreed, and before the delegate hears, so isEditing()
    // is already false in the callback.
    editing_ = false;
    blink_.stop();
    setNeedsDisplay();
    if (auto d = delegate())
        d->textViewDidEndEditing(*this);
    return true;
}

// Returns false with text and selection as they were if the delegate refuses or the replacement
// gives no result.
bool UITextView::submitEdit(const TextEdit& edit) {
    auto self = sharedAs<UITextView>();
    auto d = delegate();
    if (d && !d->textView(*this, edit.range, edit.replacement))
        return false;
    auto changed = platform::unicode::replacingCharacters(text_, edit.range, edit.replacement);
    if (!changed)
        return false;
    // The order matters: the caret's place depends on the new text and the adjusted selection, and
    // the content size has to be current before the caret is scrolled into view.
    text_ = std::move(changed.value());
    selection_.applied(edit);
    updateContentSize();
    selectionDidMove();
    if (d)
        d->textViewDidChange(*this);
    return true;
}

void UITextView::selectionDidMove() {
    if (editing_) {
        blink_.restart();
        scrollCaretIntoView();
    }
    setNeedsDisplay();
}

// A line here runs between line feeds; wrapping doesn't end it. In "ab\ncd" with the caret at 4,
// the start is 3 and the end is 5.
std::size_t UITextView::lineBoundary(bool end) const {
    const std::size_t at = platform::textindex::utf8Offset(text_, selection_.focus());
    if (end) {
        const std::size_t lineFeed = text_.find('\n', at);
        return platform::textindex::utf16Index(text_,
                                               lineFeed == std::string::npos ? text_.size() : lineFeed);
    }
    // The search starts one byte before the caret, so a caret standing on a line feed doesn't take
    // that one as its line's start. At offset 0 the subtraction would wrap round and search the
    // whole text.
    const std::size_t lineFeed = at == 0 ? std::string::npos : text_.rfind('\n', at - 1);
    return lineFeed == std::string::npos ? 0 : platform::textindex::utf16Index(text_, lineFeed + 1);
}

// Aims half a caret height beyond the caret, at the middle of the next line. With a 15-point caret
// at y 23, moving up probes 15.5, which is 7.5 into the text. Up from the first line goes to the
// start of the text, and down from the last goes to its end.
std::optional<std::size_t> UITextView::verticalNeighbour(bool up) const {
    const CGRect caret = caretRect();
    if (up && caret.minY() - textOrigin().y < caret.height() / 2)
        return 0;
    const CGFloat y = up ? caret.minY() - caret.height() / 2 : caret.maxY() + caret.height() / 2;
    const CGFloat textHeight = contentSize().height - 2 * textContainerInset;
    if (!up && y - textOrigin().y >= textHeight)
        return platform::unicode::utf16Length(text_);
    return closestPosition({caret.minX(), y});
}

void UITextView::insertText(const std::string& text) {
    if (!editing_)
        return;
    submitEdit(selection_.replacingSelection(text));
}

void UITextView::deleteBackward() {
    if (!editing_)
        return;
    if (auto edit = selection_.deletingBackward(text_))
        submitEdit(*edit);
}

// Editing keys are tried first and act on this object through TextEditingClient; keys left
// unhandled go to the base class.
bool UITextView::pressKey(Key key, KeyModifiers modifiers) {
    if (!editing_)
        return false;
    return handleTextEditingKey(*this, key, modifiers) || UIScrollView::pressKey(key, modifiers);
}

void UITextView::touchesBegan(const UITouchList& touches, UIEvent* event) {
    touchSelecting_ = editing_ && !touches.empty();
    if (!touchSelecting_)
        return UIScrollView::touchesBegan(touches, event);
    const CGPoint p = touches.front()->location(this);
    const double now = RunLoop::main().now();
    // A negative lastTapTime_ means there is no earlier tap to pair with. A second tap 6 points
    // right and 8 down is exactly 10 away and still counts.
    if (lastTapTime_ >= 0 && now - lastTapTime_ <= doubleTapInterval &&
        std::hypot(p.x - lastTapPoint_.x, p.y - lastTapPoint_.y) <= doubleTapDistance) {
        selection_.selectWord(text_, closestPosition(p));
        // Dragging on after a double tap must not disturb the selected word, and clearing the time
        // makes a third tap start afresh.
        touchSelecting_ = false;
        lastTapTime_ = -1;
    } else {
        selection_.moveTo(text_, closestPosition(p), false);
        lastTapTime_ = now;
        lastTapPoint_ = p;
    }
    selectionDidMove();
}

void UITextView::touchesMoved(const UITouchList& touches, UIEvent* event) {
    if (!editing_)
        return UIScrollView::touchesMoved(touches, event);
    if (!touchSelecting_ || touches.empty())
        return;
    // Passing true extends the selection to the finger, where a plain tap passes false and moves
    // the caret.
    selection_.moveTo(text_, closestPosition(touches.front()->location(this)), true);
    selectionDidMove();
}

void UITextView::touchesEnded(const UITouchList& touches, UIEvent* event) {
    if (editing_) {
        touchSelecting_ = false;
        return;
    }
    // Read before the base class handles the end of the touch, which may clear it. The end of a
    // scroll must not start editing.
    const bool wasDragging = isDragging();
    UIScrollView::touchesEnded(touches, event);
    if (wasDragging || touches.empty())
        return;
    // The point is taken before the delegate runs, as its callbacks may move the view. The
    // selection is set after editing begins, so that selectionDidMove scrolls to it.
    const CGPoint p = touches.front()->location(this);
    if (!becomeFirstResponder())
        return;
    selection_.moveTo(text_, closestPosition(p), false);
    selectionDidMove();
    // The tap that began editing also counts as the first half of a double tap.
    lastTapTime_ = RunLoop::main().now();
    lastTapPoint_ = p;
}

void UITextView::touchesCancelled(const UITouchList& touches, UIEvent* event) {
    touchSelecting_ = false;
    UIScrollView::touchesCancelled(touches, event);
}
