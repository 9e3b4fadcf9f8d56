#include "platform/render/CairoSupport.h"
#include "platform/render/TextLayout.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UILabel.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace platform::render {

namespace {

// A label's text shaped for what it was last drawn with; shaping again only when its text,
// attributes, width, line rules or the appearance (which resolves its colours) change.
struct ShapedLabel {
    std::weak_ptr<const NSObject> label; // the entry goes when the label does
    NSAttributedString text;
    TextLayout::Options options;
    UIUserInterfaceStyle style = UIUserInterfaceStyle::unspecified;
    std::unique_ptr<TextLayout> layout;
};

class ShapedLabels {
public:
    const TextLayout& layoutFor(const UILabel& label, NSAttributedString text,
                                const TextLayout::Options& options) {
        const UIUserInterfaceStyle style = drawingStyle();
        auto [entry, added] = entries_.try_emplace(&label);
        ShapedLabel& shaped = entry->second;
        if (added || shaped.label.expired() || shaped.style != style || !(shaped.options == options) ||
            !(shaped.text == text)) {
            shaped.label = label.weak_from_this();
            shaped.layout = std::make_unique<TextLayout>(text, options);
            shaped.text = std::move(text);
            shaped.options = options;
            shaped.style = style;
        }
        if (added && entries_.size() > sweepAt_)
            sweep();
        return *shaped.layout;
    }

private:
    void sweep() {
        std::erase_if(entries_, [](const auto& entry) { return entry.second.label.expired(); });
        sweepAt_ = std::max<std::size_t>(256, entries_.size() * 2);
    }

    std::unordered_map<const UILabel*, ShapedLabel> entries_;
    std::size_t sweepAt_ = 256;
};

ShapedLabels& shapedLabels() {
    static ShapedLabels labels;
    return labels;
}

// A label's lines sit in the middle of its height, as the platform draws them.
void paintLabel(cairo_t* cr, UIView& view) {
    auto& label = static_cast<UILabel&>(view);
    NSAttributedString text = label.displayedText();
    if (text.string().empty())
        return;
    const CGRect bounds = label.bounds();
    const TextLayout& layout =
        shapedLabels().layoutFor(label, std::move(text),
                                 {bounds.width(), label.numberOfLines(), label.lineBreakMode(),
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
