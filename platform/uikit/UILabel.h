#pragma once

#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIView.h"

#include <optional>
#include <string>

// A read-only text. Setting `text` replaces the attributed text with a plain one in the
// label's font, colour and alignment; setting `attributedText` also sets `text` to its string.
class UILabel : public UIView {
    ZB_OBJECT(UILabel)
public:
    UILabel();
    explicit UILabel(const CGRect& frame);

    const std::optional<std::string>& text() const { return text_; }
    virtual void setText(std::optional<std::string> text);
    const std::optional<NSAttributedString>& attributedText() const { return attributedText_; }
    virtual void setAttributedText(std::optional<NSAttributedString> text);
    // Never empty: setting none restores the default (the system font at 17 points).
    const std::shared_ptr<UIFont>& font() const { return font_; }
    virtual void setFont(std::shared_ptr<UIFont> font);
    // Never empty: setting none restores the default (label colour).
    const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
    void setTextColor(std::shared_ptr<UIColor> color);
    NSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(CGFloat factor);

    // What the renderer draws: the attributed text, or the plain text with the label's
    // attributes; runs without a font or colour get the label's.
    NSAttributedString displayedText() const;
    // The font size factor that makes the text fit the width when adjustsFontSizeToFitWidth
    // is on (1 otherwise), never below minimumScaleFactor.
    CGFloat fittingScale() const;

    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;

private:
    CGFloat wrappedFittingScale(const NSAttributedString& text) const;
    std::optional<std::string> text_;
    std::optional<NSAttributedString> attributedText_;
    std::shared_ptr<UIFont> font_;
    std::shared_ptr<UIColor> textColor_;
    NSTextAlignment textAlignment_ = NSTextAlignment::natural;
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byTruncatingTail;
    bool adjustsFontSizeToFitWidth_ = false;
    CGFloat minimumScaleFactor_ = 0;
};
