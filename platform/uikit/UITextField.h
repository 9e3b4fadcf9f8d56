#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UITextInputTraits.h"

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

// A one-line editable text. Typing (insertText, deleteBackward) goes through the delegate's
// should-change check and sends editing-changed; Return asks textFieldShouldReturn and sends
// editing-did-end-on-exit.
class UITextField : public UIControl {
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
    NSRange selectedRange() const { return selectedRange_; }
    void setSelectedRange(NSRange range);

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

    // What the renderer draws, in the field's font, colour and alignment: the text with any
    // composition at the caret (bullets for secure entry), or the placeholder (in the
    // placeholder colour unless it brings its own) while both are empty.
    NSAttributedString displayedText() const;
    bool showsPlaceholder() const;

    CGSize intrinsicContentSize() const override;

protected:
    void didTap() override;

private:
    // Asks the delegate, then replaces `range` (UTF-16) with `replacement`; true when it did.
    bool replace(NSRange range, const std::string& replacement);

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
    NSRange selectedRange_;
    std::string markedText_;
};
