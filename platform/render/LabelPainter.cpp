#include "platform/render/TextLayoutCache.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UILabel.h"

#include <pango/pangocairo.h>

namespace platform::render {

namespace {

// A label's lines sit in the middle of its height, as the platform draws them.
void paintLabel(cairo_t* cr, UIView& view) {
    auto& label = static_cast<UILabel&>(view);
    NSAttributedString text = label.displayedText();
    if (text.string().empty())
        return;
    const CGRect bounds = label.bounds();
    // Shaped once per change of its text, font or width, and shared with its measuring.
    const TextLayout& layout =
        TextLayoutCache::shared().layout(text, {bounds.width(), label.numberOfLines(), label.lineBreakMode(),
                                                label.textAlignment(), label.fittingScale()});
    const CGSize size = layout.size();
    const CGFloat top = (bounds.height() - size.height) / 2;
    if (layout.hasHiddenLines()) {
        cairo_rectangle(cr, 0, top, bounds.width(), size.height);
        cairo_clip(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 0, top);
    pango_cairo_show_layout(cr, layout.layout());
}

const bool registered = ViewPainters::add("UILabel", paintLabel);

} // namespace

} // namespace platform::render
