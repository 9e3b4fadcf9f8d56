/*
 * Tracks the single first responder of the process, keeps the keyboard in step with it, and passes
 * touches up the responder chain. Taking and giving up the status both update the shared slot
 * before calling the notification hooks, so a hook sees the new state. The keyboard is told last.
 */
#include "platform/uikit/UIResponder.h"

#include "platform/uikit/UIKeyboard.h"

namespace {
// By the time the base destructor runs, the weak pointer has expired and isTextInput no longer
// reaches the derived class. The raw pointer, used for comparison, and the saved flag stand in for
// them.
struct FirstResponder {
    std::weak_ptr<UIResponder> responder;
    const UIResponder* identity = nullptr;
    bool textInput = false;
    void set(const std::shared_ptr<UIResponder>& r) {
        responder = r;
        identity = r.get();
        textInput = r && r->isTextInput();
    }
};
FirstResponder& first() {
    static FirstResponder slot;
    return slot;
}
} // namespace

ZB_REGISTER_CLASS(UIResponder, NSObject) {
    // The bool result is dropped here, so a caller by name does not learn of a refusal.
    c.method("resignFirstResponder", [](NSObject& self, const ObjectPtr&) {
        static_cast<UIResponder&>(self).resignFirstResponder();
    });
    c.method("becomeFirstResponder", [](NSObject& self, const ObjectPtr&) {
        static_cast<UIResponder&>(self).becomeFirstResponder();
    });
}

UIResponder::~UIResponder() {
    // A text input that goes away while first responder takes the keyboard down with it.
    auto& slot = first();
    if (slot.identity != this)
        return;
    bool wasText = slot.textInput;
    slot.set(nullptr);
    if (wasText)
        UIKeyboard::firstResponderChanged(false);
}

std::shared_ptr<UIResponder> UIResponder::currentFirstResponder() {
    return first().responder.lock();
}

bool UIResponder::isFirstResponder() const {
    return currentFirstResponder().get() == this;
}

bool UIResponder::becomeFirstResponder() {
    auto current = currentFirstResponder();
    if (current.get() == this)
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // Read before the old responder resigns, for the keyboard decision at the end.
    bool wasText = current && current->isTextInput();
    if (current) {
        // A refusal leaves the current responder in place, since nothing has been changed yet.
        if (!current->canResignFirstResponder())
            return false;
        first().set(nullptr);
        current->didResignFirstResponder();
    }
    first().set(sharedAs<UIResponder>());
    didBecomeFirstResponder();
    // Moving from one text input to another reports nothing, so the keyboard stays up between
    // fields.
    if (wasText != isTextInput())
        UIKeyboard::firstResponderChanged(isTextInput());
    return true;
}

bool UIResponder::resignFirstResponder() {
    // Returning early keeps a responder without the status from clearing someone else's.
    if (!isFirstResponder())
        return true;
    if (!canResignFirstResponder())
        return false;
    first().set(nullptr);
    didResignFirstResponder();
    if (isTextInput())
        UIKeyboard::firstResponderChanged(false);
    return true;
}

bool UIResponder::pressKey(Key key, KeyModifiers modifiers) {
    // Control combinations count as unhandled here, so Control with Backspace deletes nothing.
    if (modifiers.has(Modifier::Control))
        return false;
    if (key == Key::Backspace)
        deleteBackward();
    else if (key == Key::Return)
        insertText("\n");
    else
        return false;
    return true;
}

// The four touch methods recurse one link at a time; a touch nobody overrides ends where
// nextResponder is empty.
void UIResponder::touchesBegan(const UITouchList& touches, UIEvent* event) {
    if (auto next = nextResponder())
        next->touchesBegan(touches, event);
}

void UIResponder::touchesMoved(const UITouchList& touches, UIEvent* event) {
    if (auto next = nextResponder())
        next->touchesMoved(touches, event);
}

void UIResponder::touchesEnded(const UITouchList& touches, UIEvent* event) {
    if (auto next = nextResponder())
        next->touchesEnded(touches, event);
}

void UIResponder::touchesCancelled(const UITouchList& touches, UIEvent* event) {
    if (auto next = nextResponder())
        next->touchesCancelled(touches, event);
}
