#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextInputTraits.h"
#include "platform/uikit/text/CaretBlink.h"
#include "platform/uikit/text/TextEditingKeys.h"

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

// A multi-line text, editable unless switched off; Return inserts a line feed. Editing works
// as in a text field (every change through the delegate's should-change call), with Up and
// Down between lines and Home and End at the ends of a line; the content scrolls to keep
// the caret in view.
class UITextView : public UIScrollView, private TextEditingClient {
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

    bool isEditing() const { return editing_; }
    // The caret (length 0) or selection, in UTF-16 units; at the end after every set of the text.
    NSRange selectedRange() const { return selection_.range(); }
    void setSelectedRange(NSRange range);

    // What the renderer draws: the text in the view's font and colour, wrapped at
    // textWidth() from textOrigin() of the content.
    NSAttributedString displayedText() const;
    CGPoint textOrigin() const { return {lineFragmentPadding, textContainerInset}; }
    CGFloat textWidth() const;
    bool isCaretVisible() const;
    // The caret (zero-width, a line tall) in content coordinates.
    CGRect caretRect() const;
    // The UTF-16 index of the caret position nearest a point of the content.
    std::size_t closestPosition(CGPoint point) const;
    void layoutSubviews() override;

    static constexpr CGFloat textContainerInset = 8;
    static constexpr CGFloat lineFragmentPadding = 5;

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isTextInput() const override { return true; }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return !text_.empty(); }
    bool pressKey(Key key, KeyModifiers modifiers) override;

    // While editing, touches place the caret and drag the selection; otherwise they scroll,
    // and a tap begins editing there.
    void touchesBegan(const UITouchList& touches, UIEvent* event) override;
    void touchesMoved(const UITouchList& touches, UIEvent* event) override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchList& touches, UIEvent* event) override;

private:
    // TextEditingClient.
    const std::string& editedText() const override { return text_; }
    TextSelection& editedSelection() override { return selection_; }
    bool submitEdit(const TextEdit& edit) override;
    void selectionDidMove() override;
    std::size_t lineBoundary(bool end) const override;
    std::optional<std::size_t> verticalNeighbour(bool up) const override;
    bool allowsCopying() const override { return true; }
    std::string pastable(std::string text) const override { return text; }

    void updateContentSize();
    void scrollCaretIntoView();

    std::string text_;
    std::shared_ptr<UIFont> font_;
    std::shared_ptr<UIColor> textColor_;
    NSTextAlignment textAlignment_ = NSTextAlignment::natural;
    bool editable_ = true;
    bool selectable_ = true;
    bool editing_ = false;
    TextSelection selection_;
    CaretBlink blink_{[this] { setNeedsDisplay(); }};
    bool touchSelecting_ = false;
    double lastTapTime_ = -1;
    CGPoint lastTapPoint_;
    UITextAutocapitalizationType autocapitalization_ = UITextAutocapitalizationType::sentences;
    std::weak_ptr<UITextViewDelegate> delegate_;
};
