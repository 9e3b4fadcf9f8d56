#pragma once

#include "platform/uikit/Geometry.h"
#include "platform/uikit/NSAttributedString.h"

#include <pango/pango.h>

#include <cstdint>
#include <memory>

namespace platform::render {

// Attributed text laid out by Pango in points (1 point = 1 user unit of the Cairo context it
// is drawn on, whatever the device scale). Measuring and drawing use the same layout, so a
// label that fits when measured fits when drawn.
class TextLayout {
public:
    struct Options {
        CGFloat maxWidth = 0;  // 0: unlimited
        int numberOfLines = 0; // 0: unlimited
        NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
        // Used where the text's paragraph style leaves the alignment natural.
        NSTextAlignment alignment = NSTextAlignment::natural;
        CGFloat fontScale = 1; // shrinks every font (labels that adjust their size to fit)
        bool operator==(const Options&) const = default;
    };

    TextLayout(const NSAttributedString& text, const Options& options);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The size of the laid-out lines, in points, rounded up to whole points.
    CGSize size() const;
    // True when a line limit cut lines that Pango still holds: a drawer clips to size().
    bool hasHiddenLines() const { return visibleLines_ > 0; }
    // The x offset, from the layout's left edge, of the caret before UTF-8 byte `index`.
    CGFloat caretOffset(std::size_t utf8Index) const;
    PangoLayout* layout() const { return layout_; }

    // The shared Pango context that every layout uses (main thread only).
    static PangoContext* context();
    // How many layouts were made so far: each one shapes its text.
    static std::uint64_t madeCount();

private:
    PangoLayout* layout_;
    int visibleLines_ = 0; // lines kept when clipping a non-truncating text; 0: all
};

// The Pango description of a font at a size in points.
PangoFontDescription* fontDescription(const UIFont& font, CGFloat scale = 1);

} // namespace platform::render
