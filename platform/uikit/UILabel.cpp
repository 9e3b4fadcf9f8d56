/*
 * Holds a label's text and style, and measures the text and finds the scale at which it fits. Both
 * text setters fill the attributed text, and displayedText() merges the label's own font, colour
 * and paragraph style into it; measuring and scaling work on that merged copy. Setters mark the
 * label for redrawing, and those that affect its natural size also invalidate the intrinsic size.
 * Fitting leaves the stored font alone: fittingScale() only returns a factor.
 */
#include "platform/uikit/UILabel.h"

#include "platform/uikit/TextMeasurer.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>
#include <cmath>

namespace {

NSLineBreakMode lineBreakValue(const Value& v) {
    using platform::nib::enumValue;
    return enumValue<NSLineBreakMode>(v, {{"wordWrapping", NSLineBreakMode::byWordWrapping},
                                          {"charWrapping", NSLineBreakMode::byCharWrapping},
                                          {"clipping", NSLineBreakMode::byClipping},
                                          {"truncatingHead", NSLineBreakMode::byTruncatingHead},
                                          {"truncatingTail", NSLineBreakMode::byTruncatingTail},
                                          {"truncatingMiddle", NSLineBreakMode::byTruncatingMiddle}});
}

} // namespace

ZB_REGISTER_CLASS(UILabel, UIView) {
    using namespace platform::nib;
    c.property("text", [](UILabel& v, const Value& x) {
        // Null means no text at all, which is kept apart from an empty string.
        v.setText(x.isNull() ? std::nullopt : std::optional<std::string>(stringValue(x)));
    });
    c.property("font", [](UILabel& v, const Value& x) { v.setFont(fontValue(x)); });
    c.property("textColor", [](UILabel& v, const Value& x) { v.setTextColor(colorValue(x)); });
    c.property("textAlignment",
               [](UILabel& v, const Value& x) { v.setTextAlignment(textAlignmentValue(x)); });
    c.property("numberOfLines", [](UILabel& v, const Value& x) { v.setNumberOfLines(intValue(x)); });
    c.property("lineBreakMode", [](UILabel& v, const Value& x) { v.setLineBreakMode(lineBreakValue(x)); });
    c.property("adjustsFontSizeToFitWidth",
               [](UILabel& v, const Value& x) { v.setAdjustsFontSizeToFitWidth(boolValue(x)); });
    c.property("minimumScaleFactor",
               [](UILabel& v, const Value& x) { v.setMinimumScaleFactor(numberValue(x)); });
}

UILabel::UILabel()
    : font_(UIFont::systemFont(17))
    , textColor_(UIColor::label()) {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

UILabel::UILabel(const CGRect& frame)
    : UILabel() {
    setFrame(frame);
}

void UILabel::setText(std::optional<std::string> text) {
    text_ = std::move(text);
    attributedText_.reset();
    if (text_)
        attributedText_ = NSAttributedString(*text_);
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void UILabel::setAttributedText(std::optional<NSAttributedString> text) {
    attributedText_ = std::move(text);
    text_ = attributedText_ ? std::optional<std::string>(attributedText_->string()) : std::nullopt;
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void UILabel::setFont(std::shared_ptr<UIFont> font) {
    font_ = font ? std::move(font) : UIFont::systemFont(17);
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void UILabel::setTextColor(std::shared_ptr<UIColor> color) {
    textColor_ = color ? std::move(color) : UIColor::label();
    setNeedsDisplay();
}

void UILabel::setTextAlignment(NSTextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(int lines) {
    // Negative counts become 0, which stands for no limit on the lines.
    numberOfLines_ = std::max(0, lines);
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
    lineBreakMode_ = mode;
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSizeToFitWidth_ = adjusts;
    setNeedsDisplay();
}

void UILabel::setMinimumScaleFactor(CGFloat factor) {
    // The upper bound of 1 matters because fittingScale() takes the larger of this and the
    // computed ratio, so a greater factor would enlarge the text.
    minimumScaleFactor_ = std::clamp<CGFloat>(factor, 0, 1);
    setNeedsDisplay();
}

NSAttributedString UILabel::displayedText() const {
    NSMutableAttributedString shown(attributedText_.value_or(NSAttributedString()));
    // The label's own attributes fill in wherever the text brings none of its own.
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setAlignment(textAlignment_);
    style->setLineBreakMode(lineBreakMode_);
    // Each attribute is checked on its own, so a run that brings only a colour keeps it and gains
    // the font and paragraph style. A run with its own paragraph style takes neither the alignment
    // nor the line break mode from the label.
    for (const auto& run : shown.runs()) {
        if (!run.attributes.count(NSAttributedString::Key::font))
            shown.addAttribute(NSAttributedString::Key::font, font_, run.range);
        if (!run.attributes.count(NSAttributedString::Key::foregroundColor))
            shown.addAttribute(NSAttributedString::Key::foregroundColor, textColor_, run.range);
        if (!run.attributes.count(NSAttributedString::Key::paragraphStyle))
            shown.addAttribute(NSAttributedString::Key::paragraphStyle,
                               std::shared_ptr<NSParagraphStyle>(style), run.range);
    }
    return shown;
}

CGFloat UILabel::fittingScale() const {
    // A label that has no width yet offers nothing to fit into, so it stays at full size.
    if (!adjustsFontSizeToFitWidth_ || bounds().size.width <= 0)
        return 1;
    const NSAttributedString text = displayedText();
    if (numberOfLines_ != 1)
        return wrappedFittingScale(text);
    CGSize natural = TextMeasurer::measure({text, 0, 1, lineBreakMode_});
    // The second test also keeps a zero width out of the division below.
    if (natural.width <= bounds().size.width || natural.width <= 0)
        return 1;
    // Text 200 points wide in a 150 point label gives 0.75. With a minimum of 0.8 the result is
    // 0.8, and the text remains wider than the label.
    return std::max(minimumScaleFactor_, bounds().size.width / natural.width);
}

namespace {

// Returns a copy with each run's font resized by the same factor, which keeps the proportions
// between runs: sizes 20 and 10 at scale 0.5 become 10 and 5.
NSAttributedString scaledText(const NSAttributedString& text, CGFloat scale) {
    NSMutableAttributedString scaled(text);
    for (const auto& run : text.runs()) {
        auto found = run.attributes.find(NSAttributedString::Key::font);
        if (found == run.attributes.end())
            continue;
        if (const auto& font = std::get<std::shared_ptr<UIFont>>(found->second))
            scaled.addAttribute(NSAttributedString::Key::font, font->withSize(font->pointSize() * scale),
                                run.range);
    }
    return scaled;
}

// The width of the widest word, each measured in the font of the stretch it starts in.
CGFloat widestWord(const NSAttributedString& text) {
    CGFloat widest = 0;
    for (const auto& run : text.runs()) {
        auto found = run.attributes.find(NSAttributedString::Key::font);
        if (found == run.attributes.end())
            continue;
        // Run bounds are byte offsets into the UTF-8 string. Cutting at spaces, tabs and newlines
        // cannot split a character, since those bytes do not occur inside a multi-byte sequence.
        const std::string stretch = text.string().substr(run.utf8Begin, run.utf8End - run.utf8Begin);
        std::size_t begin = 0;
        while (begin < stretch.size()) {
            // When no separator is left the search returns npos, and the minimum turns that into
            // the end of the stretch.
            const std::size_t end = std::min(stretch.find_first_of(" \n\t", begin), stretch.size());
            // Neighbouring separators give an empty word, which is skipped: "a  bc" yields "a",
            // nothing, then "bc".
            if (end > begin) {
                NSAttributedString word(stretch.substr(begin, end - begin),
                                        {{NSAttributedString::Key::font, found->second}});
                widest =
                    std::max(widest, TextMeasurer::measure({word, 0, 1, NSLineBreakMode::byClipping}).width);
            }
            begin = end + 1;
        }
    }
    return widest;
}

} // namespace

// A label of several lines shrinks only as far as it must for its lines to fit its height and
// for no word to be broken across lines.
CGFloat UILabel::wrappedFittingScale(const NSAttributedString& text) const {
    const CGSize room = bounds().size;
    auto fits = [&](CGFloat scale) {
        const NSAttributedString scaled = scaledText(text, scale);
        // Tested first because the height alone would not reveal a word that had to be broken to
        // fit the width.
        if (widestWord(scaled) > room.width)
            return false;
        // A line count of 0 measures the whole text, however many lines it needs. The half point
        // added in the comparisons absorbs rounding.
        const CGFloat needed = TextMeasurer::measure({scaled, room.width, 0, lineBreakMode_}).height;
        if (needed > room.height + 0.5)
            return false;
        // With a line limit, the full height must also match the height within that limit. Three
        // lines of 20 points need 60, but a limit of 2 gives 40, so that scale is rejected.
        return numberOfLines_ == 0 ||
               needed <=
                   TextMeasurer::measure({scaled, room.width, numberOfLines_, lineBreakMode_}).height + 0.5;
    };
    if (fits(1))
        return 1;
    // A factor of 0 sets no limit; the text still keeps a twentieth of its size.
    CGFloat low = std::max<CGFloat>(minimumScaleFactor_, 0.05);
    // If even the smallest scale does not fit, it is still the answer, and the text stays too
    // large for the label.
    if (!fits(low))
        return low;
    CGFloat high = 1;
    // Halves the interval while low is a scale that fits and high one that does not. Eight steps
    // narrow a range of 0.05 to 1 to under 0.004, and returning low ensures that the result has
    // passed the test.
    for (int i = 0; i < 8; ++i) {
        const CGFloat middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    // An absent or empty text takes no room, not even the height of one line.
    if (!attributedText_ || attributedText_->length() == 0)
        return {0, 0};
    // Only the proposed width counts; the height is ignored, and the measured size is that of the
    // unscaled text.
    return TextMeasurer::measure({displayedText(), size.width, numberOfLines_, lineBreakMode_});
}

CGSize UILabel::intrinsicContentSize() const {
    // A multi-line label wraps at its current width once it has one.
    CGFloat width = numberOfLines_ != 1 ? bounds().size.width : 0;
    // A single-line label passes width 0 to get its natural width, and so does a multi-line one
    // before its first layout.
    return sizeThatFits({width, 0});
}
