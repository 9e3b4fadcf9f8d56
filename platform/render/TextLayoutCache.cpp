/*
 * Finds a text layout by hashing the string, options and drawing style, then comparing the full
 * entries that share the hash. Entries live in a list ordered by use, and a multimap from hash to
 * list position makes the lookup quick. The two change together: an entry enters and leaves both.
 */
#include "platform/render/TextLayoutCache.h"

#include "platform/render/CairoSupport.h"

#include <functional>

namespace platform::render {

namespace {

// The string and the layout rules; attributes only take part in the comparison.
std::size_t hashOf(const NSAttributedString& text, const TextLayout::Options& options,
                   UIUserInterfaceStyle style) {
    std::size_t hash = std::hash<std::string>()(text.string());
    // The shifted terms make the order count, so alignment 1 with line break mode 0 mixes
    // differently from the reverse.
    auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    mix(std::hash<double>()(options.maxWidth));
    mix(static_cast<std::size_t>(options.numberOfLines));
    mix(static_cast<std::size_t>(options.lineBreakMode));
    mix(static_cast<std::size_t>(options.alignment));
    mix(std::hash<double>()(options.fontScale));
    mix(static_cast<std::size_t>(style));
    return hash;
}

} // namespace

TextLayoutCache& TextLayoutCache::shared() {
    static TextLayoutCache cache;
    return cache;
}

TextLayoutCache::TextLayoutCache(std::size_t capacity)
    : capacity_(capacity > 0 ? capacity : 1) {}

const TextLayout& TextLayoutCache::layout(const NSAttributedString& text,
                                          const TextLayout::Options& options) {
    const UIUserInterfaceStyle style = drawingStyle();
    const std::size_t hash = hashOf(text, options, style);
    auto [first, last] = byHash_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        Entry& entry = *it->second;
        if (entry.style == style && entry.options == options && entry.text == text) {
            // Splicing relinks the node, so the iterator held in the index stays valid.
            entries_.splice(entries_.begin(), entries_, it->second);
            return *entry.layout;
        }
    }
    if (entries_.size() >= capacity_) {
        const Entry& oldest = entries_.back();
        // The index entry goes before the list node, while its iterator is still valid; other
        // layouts may share the hash, hence the search by position.
        auto [from, to] = byHash_.equal_range(hashOf(oldest.text, oldest.options, oldest.style));
        for (auto it = from; it != to; ++it)
            if (it->second == std::prev(entries_.end())) {
                byHash_.erase(it);
                break;
            }
        entries_.pop_back();
    }
    entries_.push_front({text, options, style, std::make_unique<TextLayout>(text, options)});
    byHash_.emplace(hash, entries_.begin());
    return *entries_.front().layout;
}

} // namespace platform::render
