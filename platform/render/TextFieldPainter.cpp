#include "platform/render/CairoSupport.h"
#include "platform/render/PangoTextGeometry.h"
#include "platform/render/TextLayout.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UITextField.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace platform::render {

namespace {

// The field's text (or its placeholder) on one line where the field places it, any input-method
// composition underlined at the caret, the selection's highlight behind its text, and the
// caret in its blink.
void paintTextField(cairo_t* cr, UIView& view) {
    auto& field = static_cast<UITextField&>(view);
    const CGRect bounds = field.bounds();
    const NSAttributedString shown = field.displayedText();
    const UITextField::TextPlacement placement = field.textPlacement();
    const auto tint = field.tintColor() ? field.tintColor() : UIColor::systemBlue();
    cairo_rectangle(cr, 0, 0, bounds.width(), bounds.height());
    cairo_clip(cr);
    TextLayout layout(shown, editingLayoutOptions(0));
    const NSRange selected = field.selectedRange();
    if (field.isEditing() && selected.length > 0 && field.markedText().empty()) {
        const CGFloat from = layout.caretOffset(field.displayedOffset(selected.location));
        const CGFloat to = layout.caretOffset(field.displayedOffset(selected.end()));
        setSourceColor(cr, *tint, 0.25);
        cairo_rectangle(cr, placement.origin.x + std::min(from, to), placement.origin.y, std::abs(to - from),
                        placement.lineHeight);
        cairo_fill(cr);
    }
    if (!shown.string().empty()) {
        // Runs carry their own colours; this covers any that has none.
        auto color = field.textColor() ? field.textColor() : UIColor::label();
        setSourceColor(cr, field.showsPlaceholder() ? *UIColor::placeholderText() : *color);
        cairo_move_to(cr, placement.origin.x, placement.origin.y);
        pango_cairo_show_layout(cr, layout.layout());
    }
    if (field.isCaretVisible()) {
        setSourceColor(cr, *tint);
        cairo_rectangle(cr, placement.caretX, placement.origin.y, 2, placement.lineHeight);
        cairo_fill(cr);
    }
}

const bool registered = ViewPainters::add("UITextField", paintTextField);

} // namespace

} // namespace platform::render
