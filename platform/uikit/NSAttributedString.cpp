/*
 * Stores a string with its attributes as a list of spans, each holding just its exclusive end in
 * UTF-16 units; a span begins where the one before it ends. The last end equals the string's
 * length, and an empty string has no spans. Lookups walk the list from the start. Edits go through
 * modify, which splits spans at the range's ends, changes those inside and calls coalesce to join
 * equal neighbours, which append also does; equality depends on that joined form.
 */
#include "platform/uikit/NSAttributedString.h"

#include "platform/foundation/Unicode.h"
#include "platform/uikit/TextIndex.h"

#include <algorithm>

namespace {

// Attribute values compare by content: two fonts of the same name and size are equal.
bool sameValue(const NSAttributedString::Value& a, const NSAttributedString::Value& b) {
    // Different alternatives are never equal, so int 1 and double 1.0 differ. The check also keeps
    // std::get below from throwing.
    if (a.index() != b.index())
        return false;
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            const auto& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>)
                return x == y;
            else
                return x == y || (x && y && *x == *y);
        },
        a);
}

bool sameAttributes(const NSAttributedString::Attributes& a, const NSAttributedString::Attributes& b) {
    // Entries are compared pairwise by position, so equal sets must list their keys in the same
    // order. The size check keeps the walk within b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.first == y.first && sameValue(x.second, y.second);
           });
}

} // namespace

NSAttributedString::NSAttributedString(std::string string)
    : NSAttributedString(std::move(string), {}) {}

NSAttributedString::NSAttributedString(std::string string, Attributes attributes)
    : string_(std::move(string))
    , length_(platform::unicode::utf16Length(string_)) {
    if (length_ > 0)
        spans_.push_back({length_, std::move(attributes)});
}

// At or past the end this gives no attributes and an empty range at the end of the string, not an
// error.
NSAttributedString::Attributes NSAttributedString::attributes(std::size_t at, NSRange* effectiveRange) const {
    std::size_t begin = 0;
    for (const auto& span : spans_) {
        if (at < span.end) {
            if (effectiveRange)
                *effectiveRange = {begin, span.end - begin};
            return span.attributes;
        }
        begin = span.end;
    }
    if (effectiveRange)
        *effectiveRange = {length_, 0};
    return {};
}

// The pointer leads into the span's own storage, so an edit of the string can leave it dangling.
// The effective range is that of the whole span, and it is set even when the key is absent.
const NSAttributedString::Value* NSAttributedString::attribute(Key key, std::size_t at,
                                                               NSRange* effectiveRange) const {
    std::size_t begin = 0;
    for (const auto& span : spans_) {
        if (at < span.end) {
            if (effectiveRange)
                *effectiveRange = {begin, span.end - begin};
            auto it = span.attributes.find(key);
            return it == span.attributes.end() ? nullptr : &it->second;
        }
        begin = span.end;
    }
    if (effectiveRange)
        *effectiveRange = {length_, 0};
    return nullptr;
}

std::shared_ptr<UIFont> NSAttributedString::font(std::size_t at) const {
    const Value* v = attribute(Key::font, at);
    // A missing attribute and a value of another type both end as null.
    auto p = v ? std::get_if<std::shared_ptr<UIFont>>(v) : nullptr;
    return p ? *p : nullptr;
}

std::shared_ptr<UIColor> NSAttributedString::foregroundColor(std::size_t at) const {
    const Value* v = attribute(Key::foregroundColor, at);
    auto p = v ? std::get_if<std::shared_ptr<UIColor>>(v) : nullptr;
    return p ? *p : nullptr;
}

std::shared_ptr<NSParagraphStyle> NSAttributedString::paragraphStyle(std::size_t at) const {
    const Value* v = attribute(Key::paragraphStyle, at);
    auto p = v ? std::get_if<std::shared_ptr<NSParagraphStyle>>(v) : nullptr;
    return p ? *p : nullptr;
}

// Gives each span both as a UTF-16 range and as UTF-8 byte offsets into the string. For "é"
// followed by "a" in one span, the range is 0 to 2 and the bytes run from 0 to 3.
std::vector<NSAttributedString::Run> NSAttributedString::runs() const {
    std::vector<Run> runs;
    std::size_t begin = 0;
    for (const auto& span : spans_) {
        std::size_t b8 = platform::textindex::utf8Offset(string_, begin);
        std::size_t e8 = platform::textindex::utf8Offset(string_, span.end);
        runs.push_back({{begin, span.end - begin}, b8, e8, span.attributes});
        begin = span.end;
    }
    return runs;
}

// Spans can be compared one by one because equal neighbours are kept joined; the same styling
// split differently would otherwise compare unequal.
bool NSAttributedString::operator==(const NSAttributedString& other) const {
    if (string_ != other.string_ || spans_.size() != other.spans_.size())
        return false;
    for (std::size_t i = 0; i < spans_.size(); ++i)
        if (spans_[i].end != other.spans_[i].end ||
            !sameAttributes(spans_[i].attributes, other.spans_[i].attributes))
            return false;
    return true;
}

// Applies the change to the attributes of exactly the given range, cut to the string. An empty
// range, or one past the end, changes nothing.
template <typename F> void NSAttributedString::modify(NSRange range, F change) {
    std::size_t from = std::min(range.location, length_);
    // The length is cut before the addition so that a huge "to the end" length cannot wrap around:
    // location 4 in a string of 10 gives 14, then 10.
    std::size_t to = std::min(range.location + std::min(range.length, length_), length_);
    if (from >= to)
        return;
    // Split the spans at both ends, then change the ones inside.
    auto splitAt = [&](std::size_t index) {
        std::size_t begin = 0;
        for (std::size_t i = 0; i < spans_.size(); ++i) {
            // An index already on a boundary needs no split.
            if (index > begin && index < spans_[i].end) {
                // The new head takes the part before the index, and the old span keeps its end and
                // becomes the tail. One span ending at 10, split at 3 and 7, becomes spans ending
                // at 3, 7 and 10, and the change then touches the middle one.
                Span head{index, spans_[i].attributes};
                spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(i), head);
                return;
            }
            begin = spans_[i].end;
        }
    };
    splitAt(from);
    splitAt(to);
    std::size_t begin = 0;
    for (auto& span : spans_) {
        if (begin >= from && span.end <= to)
            change(span.attributes);
        begin = span.end;
    }
    // The change may have made neighbours equal again, as when an attribute is added and then
    // removed.
    coalesce();
}

void NSAttributedString::coalesce() {
    std::vector<Span> merged;
    for (auto& span : spans_) {
        if (!merged.empty() && sameAttributes(merged.back().attributes, span.attributes))
            merged.back().end = span.end;
        else
            merged.push_back(std::move(span));
    }
    spans_ = std::move(merged);
}

void NSMutableAttributedString::addAttribute(Key name, const Value& value, NSRange range) {
    modify(range, [&](Attributes& a) { a[name] = value; });
}

void NSMutableAttributedString::addAttributes(const Attributes& attributes, NSRange range) {
    modify(range, [&](Attributes& a) {
        for (const auto& [key, value] : attributes)
            a[key] = value;
    });
}

// Replaces the whole set, so attributes not named here are lost in the range, unlike with
// addAttributes.
void NSMutableAttributedString::setAttributes(const Attributes& attributes, NSRange range) {
    modify(range, [&](Attributes& a) { a = attributes; });
}

void NSMutableAttributedString::removeAttribute(Key name, NSRange range) {
    modify(range, [&](Attributes& a) { a.erase(name); });
}

void NSMutableAttributedString::append(const NSAttributedString& other) {
    // Taken before the length grows, because the appended ends count from the other string's
    // start: after "abc", an end of 2 becomes 5.
    std::size_t offset = length_;
    string_ += other.string_;
    length_ += other.length_;
    for (const auto& span : other.spans_)
        spans_.push_back({span.end + offset, span.attributes});
    // The last old span and the first new one may carry equal attributes and must then become one.
    coalesce();
}
