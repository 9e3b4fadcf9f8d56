#pragma once

#include "platform/foundation/Object.h"
#include "platform/uikit/Forward.h"
#include "platform/uikit/UIKeyboardKeys.h"

#include <memory>
#include <string>
#include <vector>

using UITouchList = std::vector<std::shared_ptr<UITouch>>;

// An object that takes part in event handling: touches, the first responder and, for text
// inputs, typed text. The first responder is held weakly: a released input stops being it.
class UIResponder : public NSObject {
    ZB_OBJECT(UIResponder)
public:
    UIResponder() = default;
    ~UIResponder() override;

    // The next responder in the chain (a view's controller or superview, a controller's
    // view's superview, ...); empty at the end of the chain.
    virtual std::shared_ptr<UIResponder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Makes this the first responder (the previous one resigns first); false when refused.
    virtual bool becomeFirstResponder();
    // Gives up first-responder status; false when refused. True when it was not first responder.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<UIResponder> currentFirstResponder();

    // True for text inputs: while one is first responder the on-screen keyboard is up.
    virtual bool isTextInput() const { return false; }
    // Typed text and the delete key, delivered to the first responder ("\n" for Return).
    virtual void insertText(const std::string& text) {}
    virtual void deleteBackward() {}
    virtual bool hasText() const { return false; }
    // A key of a physical keyboard, delivered to the first responder; true when it acted on
    // it. By default Backspace deletes backward and Return inserts "\n"; text inputs add
    // arrows, selection and the clipboard shortcuts.
    virtual bool pressKey(Key key, KeyModifiers modifiers);

    // Touches; the default passes them up the responder chain.
    virtual void touchesBegan(const UITouchList& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchList& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchList& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchList& touches, UIEvent* event);

protected:
    // Notified after the first-responder status has changed.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
};
