#pragma once

#include "platform/foundation/NSRange.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One change of an edited text: the UTF-16 range it replaces and what takes its place, as
// the delegates' should-change calls are asked.
struct TextEdit {
    NSRange range;
    std::string replacement;
};

// The caret or selection of an edited text, in UTF-16 units. The anchor stays where a
// selection began; the focus is the end that moves (with Shift and an arrow, or a drag).
// The text itself belongs to the view; every call that needs it is given it.
class TextSelection {
public:
    NSRange range() const;
    std::size_t anchor() const { return anchor_; }
    std::size_t focus() const { return focus_; }
    bool isEmpty() const { return anchor_ == focus_; }

    // Kept within the text; the anchor at the start, the focus at the end.
    void select(std::string_view text, NSRange range);
    // Puts the focus at `index`; without `extend` the anchor comes along (a caret).
    void moveTo(std::string_view text, std::size_t index, bool extend);
    // By one user-perceived character. Without `extend` a selection collapses to its start
    // (left) or end (right) instead.
    void moveLeft(std::string_view text, bool extend);
    void moveRight(std::string_view text, bool extend);
    void selectWord(std::string_view text, std::size_t index);

    // The edit that Backspace or Delete asks for: the selection, or the character before or
    // after the caret; none at the start (end) with nothing selected.
    std::optional<TextEdit> deletingBackward(std::string_view text) const;
    std::optional<TextEdit> deletingForward(std::string_view text) const;
    TextEdit replacingSelection(std::string replacement) const { return {range(), std::move(replacement)}; }
    // After `edit` went in: the caret stands after its replacement.
    void applied(const TextEdit& edit);

    std::string selectedText(std::string_view text) const;

private:
    std::size_t anchor_ = 0;
    std::size_t focus_ = 0;
};
