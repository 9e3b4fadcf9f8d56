#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UITextInputTraits.h"
#include "platform/uikit/text/CaretBlink.h"
#include "platform/uikit/text/TextEditingKeys.h"

#include <memory>
#include <optional>
#include <string>

class UITextField;

// What a text field asks and tells its delegate. Every method has the platform's default.
class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField& textField) { return true; }
    virtual void textFieldDidBeginEditing(UITextField& textField) {}
    virtual bool textFieldShouldEndEditing(UITextField& textField) { return true; }
    virtual void textFieldDidEndEditing(UITextField& textField) {}
    // `range` counts UTF-16 code units of the current text.
    virtual bool textField(UITextField& textField, NSRange shouldChangeCharactersIn,
                           const std::string& replacementString) {
        return true;
    }
    virtual bool textFieldShouldReturn(UITextField& textField) { return true; }
};

// A one-line editable text. Every change (typing, Backspace, Delete, cut, paste, an input
// method's commit) goes through the delegate's should-change check with its UTF-16 range and
// replacement and then sends editing-changed; a refused change leaves text and selection as
// they were. Return asks textFieldShouldReturn and sends editing-did-end-on-exit. A tap places
// the caret, a drag or Shift with the arrows selects, a double tap selects a word.
class UITextField : public UIControl, private TextEditingClient {
    ZB_OBJECT(UITextField)
public:
    // Defaults for new fields (the platform's appearance proxy).
    struct Appearance {
        UIKeyboardAppearance keyboardAppearance = UIKeyboardAppearance::default_;
    };
    static Appearance& appearance();

    UITextField();
    explicit UITextField(const CGRect& frame);

    // Never empty after a set: setting none gives the empty text.
    const std::optional<std::string>& text() const { return text_; }
    void setText(std::optional<std::string> text);
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder);
    const std::optional<NSAttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::optional<NSAttributedString> placeholder);
    const std::shared_ptr<UIFont>& font() const { return font_; }
    void setFont(std::shared_ptr<UIFont> font);
    const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
    void setTextColor(std::shared_ptr<UIColor> color);
    NSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(NSTextAlignment alignment);

    std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<UITextFieldDelegate>& delegate) { delegate_ = delegate; }

    UITextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
    void setAutocapitalizationType(UITextAutocapitalizationType type) { autocapitalization_ = type; }
    UIKeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(UIKeyboardType type) { keyboardType_ = type; }
    UIReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type) { returnKeyType_ = type; }
    UIKeyboardAppearance keyboardAppearance() const { return keyboardAppearance_; }
    void setKeyboardAppearance(UIKeyboardAppearance appearance) { keyboardAppearance_ = appearance; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) { secure_ = secure; }

    bool isEditing() const { return editing_; }
    // The caret (length 0) or selection, in UTF-16 units; at the end after every set of the text.
    NSRange selectedRange() const { return selection_.range(); }
    void setSelectedRange(NSRange range);
    // The caret's place while the selection is empty: the end a Shift-arrow moves.
    std::size_t selectionFocus() const { return selection_.focus(); }

    // IME composition in progress, drawn at the caret but not yet part of the text.
    const std::string& markedText() const { return markedText_; }
    void setMarkedText(const std::string& text);
    void unmarkText();

    // UIResponder: typing, Return ("\n") and the delete key; only while editing.
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isTextInput() const override { return true; }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return text_ && !text_->empty(); }
    bool pressKey(Key key, KeyModifiers modifiers) override;

    void touchesBegan(const UITouchList& touches, UIEvent* event) override;
    void touchesMoved(const UITouchList& touches, UIEvent* event) override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;

    // What the renderer draws, in the field's font, colour and alignment: the text with any
    // composition at the caret (bullets for secure entry), or the placeholder (in the
    // placeholder colour unless it brings its own) while both are empty.
    NSAttributedString displayedText() const;
    bool showsPlaceholder() const;
    // The UTF-8 offset in displayedText() of a UTF-16 index of the text (no composition).
    std::size_t displayedOffset(std::size_t utf16Index) const;
    // The caret's UTF-8 offset in displayedText(): after any composition.
    std::size_t displayedCaretOffset() const;
    // Where displayedText() stands in the bounds: one line in the middle, aligned, and slid
    // left when it is wider than the field so that the caret stays in view.
    struct TextPlacement {
        CGPoint origin;
        CGFloat lineHeight;
        CGFloat caretX; // in the bounds
    };
    TextPlacement textPlacement() const;
    // Drawn now: while editing, in the on half of its blink, and not over a selection.
    bool isCaretVisible() const;
    // The UTF-16 index of the caret position nearest a point of the bounds.
    std::size_t closestPosition(CGPoint point) const;

    CGSize intrinsicContentSize() const override;

protected:
    void didTap() override;

private:
    // TextEditingClient.
    const std::string& editedText() const override { return *text_; }
    TextSelection& editedSelection() override { return selection_; }
    bool submitEdit(const TextEdit& edit) override;
    void selectionDidMove() override;
    std::size_t lineBoundary(bool end) const override;
    std::optional<std::size_t> verticalNeighbour(bool) const override { return std::nullopt; }
    bool allowsCopying() const override { return !secure_; }
    std::string pastable(std::string text) const override;

    std::optional<std::string> text_ = std::string();
    std::optional<std::string> placeholder_;
    std::optional<NSAttributedString> attributedPlaceholder_;
    std::shared_ptr<UIFont> font_;
    std::shared_ptr<UIColor> textColor_;
    NSTextAlignment textAlignment_ = NSTextAlignment::natural;
    std::weak_ptr<UITextFieldDelegate> delegate_;
    UITextAutocapitalizationType autocapitalization_ = UITextAutocapitalizationType::sentences;
    UIKeyboardType keyboardType_ = UIKeyboardType::default_;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::default_;
    UIKeyboardAppearance keyboardAppearance_;
    bool secure_ = false;
    bool editing_ = false;
    TextSelection selection_;
    std::string markedText_;
    CaretBlink blink_{[this] { setNeedsDisplay(); }};
    // A touch that began while editing places the caret and then drags the selection.
    bool touchSelecting_ = false;
    CGPoint touchPoint_;
    double lastTapTime_ = -1;
    CGPoint lastTapPoint_;
};
