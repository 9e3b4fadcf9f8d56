/*
 * Keeps line spacing, alignment and line-break mode as plain values. The base class only reads
 * them and the mutable subclass adds the setters, writing the same protected fields, so whoever
 * shares a mutable style through a base pointer sees its later changes.
 */
#pragma once

#include "platform/uikit/Geometry.h"

#include <memory>

enum class NSTextAlignment { left, center, right, justified, natural };
enum class NSLineBreakMode {
    byWordWrapping,
    byCharWrapping,
    byClipping,
    byTruncatingHead,
    byTruncatingTail,
    byTruncatingMiddle
};

// Paragraph attributes of attributed text. Shared as std::shared_ptr<NSParagraphStyle>.
class NSParagraphStyle {
public:
    virtual ~NSParagraphStyle() = default;

    CGFloat lineSpacing() const { return lineSpacing_; }
    NSTextAlignment alignment() const { return alignment_; }
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }

    // Each call returns the same object, not a fresh copy.
    static std::shared_ptr<NSParagraphStyle> defaultStyle();

    // Compares values, not identity, so a mutable style equals a plain one with the same three
    // settings.
    bool operator==(const NSParagraphStyle& other) const {
        return lineSpacing_ == other.lineSpacing_ && alignment_ == other.alignment_ &&
               lineBreakMode_ == other.lineBreakMode_;
    }

protected:
    CGFloat lineSpacing_ = 0;
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byWordWrapping;
};

class NSMutableParagraphStyle : public NSParagraphStyle {
public:
    void setLineSpacing(CGFloat spacing) { lineSpacing_ = spacing; }
    void setAlignment(NSTextAlignment alignment) { alignment_ = alignment; }
    void setLineBreakMode(NSLineBreakMode mode) { lineBreakMode_ = mode; }
};
