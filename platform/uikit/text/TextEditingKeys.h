#pragma once

#include "platform/uikit/UIKeyboardKeys.h"
#include "platform/uikit/text/TextSelection.h"

#include <optional>
#include <string>

// What a text field or text view lets the shared key handling reach.
class TextEditingClient {
public:
    virtual ~TextEditingClient() = default;
    virtual const std::string& editedText() const = 0;
    virtual TextSelection& editedSelection() = 0;
    // Asks the delegate, then makes the change; false (and nothing changed) when refused.
    virtual bool submitEdit(const TextEdit& edit) = 0;
    // After the caret or selection moved without an edit.
    virtual void selectionDidMove() = 0;
    // Where Home (start) or End goes from the focus.
    virtual std::size_t lineBoundary(bool end) const = 0;
    // Where Up or Down goes from the focus; none where lines do not apply.
    virtual std::optional<std::size_t> verticalNeighbour(bool up) const = 0;
    // Secure entry keeps its text off the clipboard.
    virtual bool allowsCopying() const = 0;
    // What pasting `text` inserts (a one-line field takes line breaks as spaces).
    virtual std::string pastable(std::string text) const = 0;
};

// Arrows, Home/End, Delete, Backspace and the Control shortcuts (A, C, X, V with the
// system clipboard); false for keys it leaves to the caller (Return, letters without Control).
bool handleTextEditingKey(TextEditingClient& client, Key key, KeyModifiers modifiers);
