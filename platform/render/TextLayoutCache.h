#pragma once

#include "platform/render/TextLayout.h"
#include "platform/uikit/UITraitCollection.h"

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

namespace platform::render {

// The text layouts made lately, by what they lay out: measuring a label and drawing it at the
// same width, and drawing it again in later frames, shape its text once. The least recently
// used layout goes when the cache is full. Main thread only.
class TextLayoutCache {
public:
    static TextLayoutCache& shared();

    explicit TextLayoutCache(std::size_t capacity = 512);
    // The layout of the text with the options, in the current drawing style (which resolves the
    // text's colours); valid until the next call.
    const TextLayout& layout(const NSAttributedString& text, const TextLayout::Options& options);

private:
    struct Entry {
        NSAttributedString text;
        TextLayout::Options options;
        UIUserInterfaceStyle style;
        std::unique_ptr<TextLayout> layout;
    };
    using Entries = std::list<Entry>;

    std::size_t capacity_;
    Entries entries_; // most recently used first
    std::unordered_multimap<std::size_t, Entries::iterator> byHash_;
};

} // namespace platform::render
