#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextInputTraits.h"

#include <memory>
#include <string>

class UITextView;

class UITextViewDelegate {
public:
    virtual ~UITextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(UITextView& textView) { return true; }
    virtual void textViewDidBeginEditing(UITextView& textView) {}
    virtual void textViewDidEndEditing(UITextView& textView) {}
    // `range` counts UTF-16 code units of the current text.
    virtual bool textView(UITextView& textView, NSRange shouldChangeTextIn,
                          const std::string& replacementText) {
        return true;
    }
    virtual void textViewDidChange(UITextView& textView) {}
};

// A multi-line text, editable unless switched off; Return inserts a line feed.
class UITextView : public UIScrollView {
    ZB_OBJECT(UITextView)
public:
    UITextView();
    explicit UITextView(const CGRect& frame);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // None until one is set; the text then shows in the system font at 12 points.
    const std::shared_ptr<UIFont>& font() const { return font_; }
    void setFont(std::shared_ptr<UIFont> font);
    const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
    void setTextColor(std::shared_ptr<UIColor> color);
    NSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    UITextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
    void setAutocapitalizationType(UITextAutocapitalizationType type) { autocapitalization_ = type; }

    std::shared_ptr<UITextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<UITextViewDelegate>& delegate) { delegate_ = delegate; }

    // What the renderer draws: the text in the view's font and colour.
    NSAttributedString displayedText() const;

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isTextInput() const override { return true; }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return !text_.empty(); }

    void touchesEnded(const UITouchList& touches, UIEvent* event) override;

private:
    bool replace(NSRange range, const std::string& replacement);

    std::string text_;
    std::shared_ptr<UIFont> font_;
    std::shared_ptr<UIColor> textColor_;
    NSTextAlignment textAlignment_ = NSTextAlignment::natural;
    bool editable_ = true;
    bool selectable_ = true;
    bool editing_ = false;
    UITextAutocapitalizationType autocapitalization_ = UITextAutocapitalizationType::sentences;
    std::weak_ptr<UITextViewDelegate> delegate_;
};
