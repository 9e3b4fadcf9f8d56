#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/uikit/NSParagraphStyle.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

enum class NSUnderlineStyle : int { none = 0, single = 1, thick = 2, double_ = 9 };

// Text with attributes over ranges of UTF-16 code units (the text itself is UTF-8).
class NSAttributedString {
public:
    enum class Key {
        font,
        foregroundColor,
        backgroundColor,
        strikethroughStyle,
        underlineStyle,
        paragraphStyle,
        kern
    };
    // A font, a colour, a paragraph style, an integer (strike-through and underline styles,
    // NSUnderlineStyle values) or a real (kern).
    using Value = std::variant<std::shared_ptr<UIFont>, std::shared_ptr<UIColor>,
                               std::shared_ptr<NSParagraphStyle>, int, double>;
    using Attributes = std::map<Key, Value>;

    // A stretch of text with one set of attributes; the renderer draws the runs in order.
    struct Run {
        NSRange range;         // UTF-16 units
        std::size_t utf8Begin; // the same stretch as byte offsets into string()
        std::size_t utf8End;
        Attributes attributes;
    };

    NSAttributedString() = default;
    explicit NSAttributedString(std::string string);
    NSAttributedString(std::string string, Attributes attributes);
    virtual ~NSAttributedString() = default;

    const std::string& string() const { return string_; }
    // The length in UTF-16 code units.
    std::size_t length() const { return length_; }

    // The attributes at a UTF-16 index (none past the end); `effectiveRange` receives the
    // extent of the run holding the index.
    Attributes attributes(std::size_t at, NSRange* effectiveRange = nullptr) const;
    const Value* attribute(Key key, std::size_t at, NSRange* effectiveRange = nullptr) const;
    std::shared_ptr<UIFont> font(std::size_t at) const;
    std::shared_ptr<UIColor> foregroundColor(std::size_t at) const;
    std::shared_ptr<NSParagraphStyle> paragraphStyle(std::size_t at) const;

    // Maximal runs of equal attributes, covering the whole text in order.
    std::vector<Run> runs() const;

    bool operator==(const NSAttributedString& other) const;

protected:
    friend class NSMutableAttributedString;
    struct Span {
        std::size_t end; // UTF-16 index one past the span; spans are contiguous from 0
        Attributes attributes;
    };
    // Applies `change` to the attributes over `range` (clamped to the text).
    template <typename F> void modify(NSRange range, F change);
    void coalesce();

    std::string string_;
    std::size_t length_ = 0;
    std::vector<Span> spans_;
};

class NSMutableAttributedString : public NSAttributedString {
public:
    using NSAttributedString::NSAttributedString;
    explicit NSMutableAttributedString(const NSAttributedString& other)
        : NSAttributedString(other) {}

    // A range reaching past the end is cut at the end of the text.
    void addAttribute(Key name, const Value& value, NSRange range);
    void addAttributes(const Attributes& attributes, NSRange range);
    void setAttributes(const Attributes& attributes, NSRange range);
    void removeAttribute(Key name, NSRange range);
    void append(const NSAttributedString& other);
};
