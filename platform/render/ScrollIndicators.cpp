#include "platform/render/ScrollIndicators.h"

#include "platform/render/CairoSupport.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScrollView.h"

namespace platform::render {

namespace {
// Dark on light content and light on dark, as the platform's default indicator style.
constexpr CGFloat indicatorOpacity = 0.35;
} // namespace

void paintScrollIndicators(cairo_t* cr, const UIScrollView& view) {
    const CGFloat alpha = view.scrollIndicatorAlpha();
    if (alpha <= 0)
        return;
    for (const auto& frame : {view.verticalScrollIndicatorFrame(), view.horizontalScrollIndicatorFrame()}) {
        if (!frame)
            continue;
        const CGFloat thickness = std::min(frame->width(), frame->height());
        roundedRectPath(cr, *frame, thickness / 2);
        setSourceColor(cr, *UIColor::label(), indicatorOpacity * alpha);
        cairo_fill(cr);
    }
}

} // namespace platform::render
