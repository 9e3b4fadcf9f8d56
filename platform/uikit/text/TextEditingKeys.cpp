/*
 * Translates key presses into caret moves, selection changes, edits and clipboard actions on a
 * TextEditingClient. With Control held a key goes to shortcut; otherwise it is handled directly.
 * Moves change the client's selection in place and then call selectionDidMove, while edits go
 * through submitEdit, which may refuse them. The result tells whether the key was consumed, not
 * whether something changed.
 */
#include "platform/uikit/text/TextEditingKeys.h"

#include "platform/foundation/Unicode.h"
#include "platform/uikit/UIPasteboard.h"

namespace {

bool copySelection(TextEditingClient& client) {
    const TextSelection& selection = client.editedSelection();
    if (selection.isEmpty() || !client.allowsCopying())
        return false;
    UIPasteboard::general()->setString(selection.selectedText(client.editedText()));
    return true;
}

bool shortcut(TextEditingClient& client, Key key) {
    TextSelection& selection = client.editedSelection();
    const std::string& text = client.editedText();
    switch (key) {
    case Key::A:
        // The range is in UTF-16 units, so the string's byte size would not do: "é" can be 2 bytes
        // of UTF-8 but 1 unit.
        selection.select(text, {0, platform::unicode::utf16Length(text)});
        client.selectionDidMove();
        return true;
    case Key::C:
        copySelection(client);
        return true;
    case Key::X: {
        if (selection.isEmpty() || !client.allowsCopying())
            return true;
        // The clipboard takes the text only once the delegate let it go.
        std::string cut = selection.selectedText(text);
        // text refers to the client's own string, which an accepted edit may change, so the cut
        // part is copied first.
        if (client.submitEdit(selection.replacingSelection("")))
            UIPasteboard::general()->setString(cut);
        return true;
    }
    case Key::V:
        if (auto pasted = UIPasteboard::general()->string())
            client.submitEdit(selection.replacingSelection(client.pastable(*pasted)));
        return true;
    default:
        return false;
    }
}

} // namespace

bool handleTextEditingKey(TextEditingClient& client, Key key, KeyModifiers modifiers) {
    if (modifiers.has(Modifier::Control))
        return shortcut(client, key);
    TextSelection& selection = client.editedSelection();
    const std::string& text = client.editedText();
    const bool extend = modifiers.has(Modifier::Shift);
    switch (key) {
    case Key::Left:
        selection.moveLeft(text, extend);
        break;
    case Key::Right:
        selection.moveRight(text, extend);
        break;
    case Key::Home:
    case Key::End:
        selection.moveTo(text, client.lineBoundary(key == Key::End), extend);
        break;
    case Key::Up:
    case Key::Down: {
        auto to = client.verticalNeighbour(key == Key::Up);
        // Not consumed, so the caller may use the key.
        if (!to)
            return false;
        selection.moveTo(text, *to, extend);
        break;
    }
    case Key::Backspace:
    case Key::Delete:
        // With nothing to delete there is no edit, but the key is still consumed.
        if (auto edit =
                key == Key::Backspace ? selection.deletingBackward(text) : selection.deletingForward(text))
            client.submitEdit(*edit);
        return true;
    default:
        return false;
    }
    client.selectionDidMove();
    return true;
}
