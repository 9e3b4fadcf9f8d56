/*
 * Turns attributed text into a Pango layout that can be measured, searched for caret positions and
 * drawn. The constructor translates runs into Pango attributes, then applies paragraph settings
 * and line limits; size and caretOffset read the finished layout and convert Pango units back to
 * points. All layouts share one context, whose font options and resolution make a point equal a
 * user unit. Where Pango does not cut the lines itself, visibleLines_ carries the limit from the
 * constructor to size.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/CairoSupport.h"
#include "platform/render/FontSetup.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace platform::render {

namespace {

PangoWeight pangoWeight(UIFont::Weight weight) {
    switch (weight) {
    case UIFont::Weight::ultraLight:
        return PANGO_WEIGHT_ULTRALIGHT;
    case UIFont::Weight::thin:
        return PANGO_WEIGHT_THIN;
    case UIFont::Weight::light:
        return PANGO_WEIGHT_LIGHT;
    case UIFont::Weight::regular:
        return PANGO_WEIGHT_NORMAL;
    case UIFont::Weight::medium:
        return PANGO_WEIGHT_MEDIUM;
    case UIFont::Weight::semibold:
        return PANGO_WEIGHT_SEMIBOLD;
    case UIFont::Weight::bold:
        return PANGO_WEIGHT_BOLD;
    case UIFont::Weight::heavy:
        return PANGO_WEIGHT_HEAVY;
    case UIFont::Weight::black:
        return PANGO_WEIGHT_ULTRAHEAVY;
    }
    return PANGO_WEIGHT_NORMAL;
}

// Maps 0 to 1 onto Pango's 16-bit range, so 0.5 becomes 32768. Clamping first keeps components
// outside that range from wrapping around in the cast.
guint16 channel(CGFloat value) {
    return static_cast<guint16>(std::lround(std::clamp(value, 0.0, 1.0) * 65535));
}

// Pango counts attribute ranges in UTF-8 bytes with an exclusive end, the same terms as the run.
// The list takes ownership of the attribute, so callers must not free it.
void addAttribute(PangoAttrList* list, PangoAttribute* attribute, const NSAttributedString::Run& run) {
    attribute->start_index = static_cast<guint>(run.utf8Begin);
    attribute->end_index = static_cast<guint>(run.utf8End);
    pango_attr_list_insert(list, attribute);
}

// Natural and justified text both fall to left here; justification is switched on separately in
// the constructor.
PangoAlignment pangoAlignment(NSTextAlignment alignment) {
    switch (alignment) {
    case NSTextAlignment::center:
        return PANGO_ALIGN_CENTER;
    case NSTextAlignment::right:
        return PANGO_ALIGN_RIGHT;
    default:
        return PANGO_ALIGN_LEFT;
    }
}

} // namespace

// The caller owns the result and frees it with pango_font_description_free. The family name is
// copied by Pango, so passing a temporary string is fine.
PangoFontDescription* fontDescription(const UIFont& font, CGFloat scale) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, fontconfigFamily(font).c_str());
    pango_font_description_set_weight(description, pangoWeight(font.weight()));
    // An absolute size bypasses the context's resolution: 17 points at scale 1 is 17 * 1024 =
    // 17408 Pango units.
    pango_font_description_set_absolute_size(description, font.pointSize() * scale * PANGO_SCALE);
    return description;
}

// Built on the first call and kept for the life of the process; callers borrow it and must not
// unref it.
PangoContext* TextLayout::context() {
    static PangoContext* shared = [] {
        PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        // Unhinted metrics keep text the same width at every device scale.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context, 72);
        // Glyph positions stay fractional. Rounding them to whole units would undo the effect of
        // the unhinted metrics on widths.
        pango_context_set_round_glyph_positions(context, FALSE);
        return context;
    }();
    return shared;
}

namespace {
std::uint64_t made = 0;
}

std::uint64_t TextLayout::madeCount() {
    return made;
}

// The order matters: text, attributes, width and wrapping all have to be set before the line count
// is asked for, since that call makes Pango lay the text out with what it has so far.
TextLayout::TextLayout(const NSAttributedString& text, const Options& options)
    : layout_(pango_layout_new(context())) {
    ++made;
    pango_layout_set_text(layout_, text.string().c_str(), static_cast<int>(text.string().size()));
    PangoAttrList* list = pango_attr_list_new();
    NSTextAlignment alignment = options.alignment;
    CGFloat lineSpacing = 0;
    for (const auto& run : text.runs()) {
        using Key = NSAttributedString::Key;
        for (const auto& [key, value] : run.attributes) {
            if (key == Key::font) {
                if (const auto& font = std::get<std::shared_ptr<UIFont>>(value)) {
                    PangoFontDescription* description = fontDescription(*font, options.fontScale);
                    // The attribute keeps its own copy of the description, so this one is freed
                    // right after.
                    addAttribute(list, pango_attr_font_desc_new(description), run);
                    pango_font_description_free(description);
                }
            } else if (key == Key::foregroundColor || key == Key::backgroundColor) {
                const auto& color = std::get<std::shared_ptr<UIColor>>(value);
                // Without a colour no attribute is added, and the run is drawn in the Cairo source
                // colour.
                if (!color)
                    continue;
                // The colour is resolved now and stored in the layout, so a layout made under one
                // drawing style keeps its colours when the style changes.
                CGColor c = color->resolvedColor(drawingStyle());
                bool foreground = key == Key::foregroundColor;
                addAttribute(
                    list,
                    foreground ? pango_attr_foreground_new(channel(c.red), channel(c.green), channel(c.blue))
                               : pango_attr_background_new(channel(c.red), channel(c.green), channel(c.blue)),
                    run);
                // Pango's colour attributes hold no alpha, so opacity needs an attribute of its
                // own over the same range.
                addAttribute(list,
                             foreground ? pango_attr_foreground_alpha_new(channel(c.alpha))
                                        : pango_attr_background_alpha_new(channel(c.alpha)),
                             run);
            } else if (key == Key::strikethroughStyle) {
                if (std::get<int>(value) != 0)
                    addAttribute(list, pango_attr_strikethrough_new(TRUE), run);
            } else if (key == Key::underlineStyle) {
                int style = std::get<int>(value);
                if (style != 0)
                    addAttribute(list,
                                 pango_attr_underline_new(style == static_cast<int>(NSUnderlineStyle::double_)
                                                              ? PANGO_UNDERLINE_DOUBLE
                                                              : PANGO_UNDERLINE_SINGLE),
                                 run);
            } else if (key == Key::kern) {
                // Points become whole Pango units, so a kern of 0.5 is 512; the cast drops any
                // remaining fraction.
                addAttribute(
                    list,
                    pango_attr_letter_spacing_new(static_cast<int>(std::get<double>(value) * PANGO_SCALE)),
                    run);
            } else if (key == Key::paragraphStyle) {
                // Pango lays out one paragraph style per layout; the first run's wins.
                if (const auto& style = std::get<std::shared_ptr<NSParagraphStyle>>(value);
                    style && run.utf8Begin == 0) {
                    // A natural alignment in the style leaves the one from the options standing,
                    // while the line spacing is taken over either way.
                    if (style->alignment() != NSTextAlignment::natural)
                        alignment = style->alignment();
                    lineSpacing = style->lineSpacing();
                }
            }
        }
    }
    pango_layout_set_attributes(layout_, list);
    pango_attr_list_unref(list);

    pango_layout_set_alignment(layout_, pangoAlignment(alignment));
    pango_layout_set_justify(layout_, alignment == NSTextAlignment::justified);
    pango_layout_set_spacing(layout_, static_cast<int>(lineSpacing * PANGO_SCALE));
    // With no maximum the width keeps Pango's default of unlimited, and lines break only where the
    // text itself breaks them.
    if (options.maxWidth > 0)
        pango_layout_set_width(layout_, static_cast<int>(options.maxWidth * PANGO_SCALE));
    // Word wrapping still breaks inside a word that is too long for a line of its own.
    pango_layout_set_wrap(layout_, options.lineBreakMode == NSLineBreakMode::byCharWrapping
                                       ? PANGO_WRAP_CHAR
                                       : PANGO_WRAP_WORD_CHAR);

    PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
    switch (options.lineBreakMode) {
    case NSLineBreakMode::byTruncatingHead:
        ellipsize = PANGO_ELLIPSIZE_START;
        break;
    case NSLineBreakMode::byTruncatingMiddle:
        ellipsize = PANGO_ELLIPSIZE_MIDDLE;
        break;
    case NSLineBreakMode::byTruncatingTail:
        ellipsize = PANGO_ELLIPSIZE_END;
        break;
    default:
        break;
    }
    // Pango needs a width to ellipsize against, so a truncating mode without one falls through to
    // the plain line limit below.
    if (options.maxWidth > 0 && ellipsize != PANGO_ELLIPSIZE_NONE) {
        pango_layout_set_ellipsize(layout_, ellipsize);
        // A negative height is a number of lines; 0 lines means as many as the text needs.
        pango_layout_set_height(layout_, options.numberOfLines > 0 ? -options.numberOfLines : -1000000);
    } else if (options.numberOfLines > 0 && pango_layout_get_line_count(layout_) > options.numberOfLines) {
        // Pango still holds and would draw all the lines here. Recording the limit makes size stop
        // at the last kept line and hasHiddenLines tell the drawer to clip: five lines with a
        // limit of 2 store 2.
        visibleLines_ = options.numberOfLines;
    }
    if (options.maxWidth <= 0 && options.lineBreakMode == NSLineBreakMode::byClipping)
        pango_layout_set_width(layout_, -1);
}

TextLayout::~TextLayout() {
    // Drops only the layout; the shared context outlives it.
    g_object_unref(layout_);
}

// Rounds up so that the reported box is never smaller than the text: a width of 10300 units is
// about 10.06 points and becomes 11. With hidden lines only the height shrinks; the width still
// spans all the lines.
CGSize TextLayout::size() const {
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    CGFloat height = logical.height;
    if (visibleLines_ > 0) {
        PangoLayoutIter* iter = pango_layout_get_iter(layout_);
        // The iterator starts on the first line, so reaching line n takes n - 1 steps; a limit of
        // 1 takes none.
        for (int line = 1; line < visibleLines_ && pango_layout_iter_next_line(iter); ++line) {
        }
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
        pango_layout_iter_free(iter);
        // y1 is the bottom of the last kept line, and subtracting the logical top turns it into a
        // height.
        height = y1 - logical.y;
    }
    return {std::ceil(logical.width / double(PANGO_SCALE)), std::ceil(height / double(PANGO_SCALE))};
}

// The index counts bytes, not characters, and has to fall on a character boundary. Where text
// directions meet Pango offers two cursors; this uses the strong one, for text in the layout's
// base direction. The offset is not rounded, unlike size.
CGFloat TextLayout::caretOffset(std::size_t utf8Index) const {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout_, static_cast<int>(utf8Index), &strong, nullptr);
    return strong.x / double(PANGO_SCALE);
}

} // namespace platform::render
