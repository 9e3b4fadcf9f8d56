/*
 * Paints a text view's content in one pass: selection highlight, then glyphs, then caret. The
 * context is first moved to the scrolled text origin, so the text and its highlight use the
 * layout's own coordinates. The painter is put in the table of view painters when the program's
 * statics are initialised.
 */
#include "platform/render/CairoSupport.h"
#include "platform/render/PangoTextGeometry.h"
#include "platform/render/TextLayout.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/TextIndex.h"
#include "platform/uikit/UITextView.h"

#include <pango/pangocairo.h>

namespace platform::render {

namespace {

// The highlight behind the selected bytes [from, to), line by line.
void fillSelection(cairo_t* cr, PangoLayout* layout, int from, int to) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        // Skips lines wholly outside the selection. In this loop continue still runs the
        // condition, which moves the iterator on.
        if (line->start_index > to || line->start_index + line->length < from)
            continue;
        int top = 0, bottom = 0;
        pango_layout_iter_get_line_yrange(iter, &top, &bottom);
        int* ranges = nullptr;
        int count = 0;
        // With mixed writing directions one selection can cover several separate stretches of a
        // line, hence an array, which the caller must free.
        pango_layout_line_get_x_ranges(line, from, to, &ranges, &count);
        for (int i = 0; i < count; ++i) {
            const double x0 = ranges[2 * i] / double(PANGO_SCALE);
            const double x1 = ranges[2 * i + 1] / double(PANGO_SCALE);
            cairo_rectangle(cr, x0, top / double(PANGO_SCALE), x1 - x0, (bottom - top) / double(PANGO_SCALE));
        }
        g_free(ranges);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    // One fill for all the rectangles keeps the translucent tint even where they overlap.
    cairo_fill(cr);
}

// The text wrapped inside the view's insets, scrolled with the content, with the selection's
// highlight and the caret in its blink.
void paintTextView(cairo_t* cr, UIView& view) {
    auto& textView = static_cast<UITextView&>(view);
    const CGPoint offset = textView.contentOffset();
    const CGPoint origin = textView.textOrigin();
    const auto tint = textView.tintColor() ? textView.tintColor() : UIColor::systemBlue();
    // With an origin y of 8 and an offset y of 20 the text starts at -12.
    cairo_translate(cr, origin.x - offset.x, origin.y - offset.y);
    TextLayout layout(textView.displayedText(), editingLayoutOptions(textView.textWidth()));
    const NSRange selected = textView.selectedRange();
    if (textView.isEditing() && selected.length > 0) {
        const std::string& text = textView.text();
        setSourceColor(cr, *tint, 0.25);
        // Pango indexes text by UTF-8 byte, so both ends of the selected range are converted.
        fillSelection(cr, layout.layout(), static_cast<int>(textindex::utf8Offset(text, selected.location)),
                      static_cast<int>(textindex::utf8Offset(text, selected.end())));
    }
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout.layout());
    if (textView.isCaretVisible()) {
        const CGRect caret = textView.caretRect();
        setSourceColor(cr, *tint);
        // The caret rectangle includes the text origin, which the translation has already applied,
        // so it is taken off here.
        cairo_rectangle(cr, caret.minX() - origin.x, caret.minY() - origin.y, 2, caret.height());
        cairo_fill(cr);
    }
}

const bool registered = ViewPainters::add("UITextView", paintTextView);

} // namespace

} // namespace platform::render
