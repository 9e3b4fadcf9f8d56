/*
 * Keeps a caret or selection as two UTF-16 offsets and turns editing keys into new offsets or into
 * a TextEdit. The text is never changed here: a deletion is returned as an edit, the owner of the
 * text carries it out and then calls applied to place the caret. Offsets are clamped when they are
 * set, not when they are read, so they must be set again if the text shrinks in another way.
 */
#include "platform/uikit/text/TextSelection.h"

#include "platform/foundation/TextBoundaries.h"
#include "platform/foundation/Unicode.h"
#include "platform/uikit/TextIndex.h"

#include <algorithm>

NSRange TextSelection::range() const {
    std::size_t from = std::min(anchor_, focus_);
    return {from, std::max(anchor_, focus_) - from};
}

void TextSelection::select(std::string_view text, NSRange range) {
    // The length is cut to what is left after the location, so adding the two cannot overflow. In
    // a text of 5 units, {3, 10} gives anchor 3 and focus 5, and {9, 2} gives a caret at 5.
    std::size_t length = platform::unicode::utf16Length(text);
    anchor_ = std::min(range.location, length);
    focus_ = anchor_ + std::min(range.length, length - anchor_);
}

void TextSelection::moveTo(std::string_view text, std::size_t index, bool extend) {
    focus_ = std::min(index, platform::unicode::utf16Length(text));
    if (!extend)
        anchor_ = focus_;
}

void TextSelection::moveLeft(std::string_view text, bool extend) {
    if (!extend && !isEmpty())
        return moveTo(text, range().location, false);
    // The step starts at the focus even when extending, so in plain letters a selection with
    // anchor 4 and focus 5 first shrinks to a caret at 4, then grows to the left.
    moveTo(text, platform::unicode::previousGraphemeBoundary(text, focus_), extend);
}

void TextSelection::moveRight(std::string_view text, bool extend) {
    if (!extend && !isEmpty())
        return moveTo(text, range().end(), false);
    moveTo(text, platform::unicode::nextGraphemeBoundary(text, focus_), extend);
}

void TextSelection::selectWord(std::string_view text, std::size_t index) {
    NSRange word = platform::unicode::wordRange(text, index);
    anchor_ = word.location;
    focus_ = word.end();
}

std::optional<TextEdit> TextSelection::deletingBackward(std::string_view text) const {
    if (!isEmpty())
        return TextEdit{range(), ""};
    // One character may be several units: with the caret at 2 behind an emoji made of a surrogate
    // pair, the edit covers {0, 2}.
    std::size_t from = platform::unicode::previousGraphemeBoundary(text, focus_);
    if (from == focus_)
        return std::nullopt;
    return TextEdit{{from, focus_ - from}, ""};
}

std::optional<TextEdit> TextSelection::deletingForward(std::string_view text) const {
    if (!isEmpty())
        return TextEdit{range(), ""};
    std::size_t to = platform::unicode::nextGraphemeBoundary(text, focus_);
    if (to == focus_)
        return std::nullopt;
    return TextEdit{{focus_, to - focus_}, ""};
}

void TextSelection::applied(const TextEdit& edit) {
    anchor_ = focus_ = edit.range.location + platform::unicode::utf16Length(edit.replacement);
}

std::string TextSelection::selectedText(std::string_view text) const {
    NSRange r = range();
    // The offsets count UTF-16 units but the string holds bytes, so both ends are converted before
    // cutting.
    std::size_t from = platform::textindex::utf8Offset(text, r.location);
    std::size_t to = platform::textindex::utf8Offset(text, r.end());
    return std::string(text.substr(from, to - from));
}
