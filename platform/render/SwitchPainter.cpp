/*
 * Paints a UISwitch from its on, enabled and tint state, laying the track, the knob's shadow and
 * the knob over each other in that order.
 */
#include "platform/render/CairoSupport.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/UISwitch.h"

#include <cmath>

namespace platform::render {

namespace {

// The platform's switch: a 51 x 31 track, green (or the on tint) when on, with a white knob.
void paintSwitch(cairo_t* cr, UIView& view) {
    auto& control = static_cast<UISwitch&>(view);
    const CGRect track(0, 0, 51, 31);
    // Scales each fill's own alpha, so a disabled off track drops from 0.16 to 0.08.
    const CGFloat alpha = control.isEnabled() ? 1 : 0.5;
    roundedRectPath(cr, track, track.height() / 2);
    if (control.isOn()) {
        auto tint = control.onTintColor() ? control.onTintColor() : UIColor::systemGreen();
        setSourceColor(cr, *tint, alpha);
    } else {
        cairo_set_source_rgba(cr, 0.47, 0.47, 0.5, 0.16 * alpha);
    }
    cairo_fill(cr);
    const CGFloat knob = 27;
    // The knob keeps 2 units from either end: x is 51 - 2 - 27 = 22 when on.
    const CGFloat x = control.isOn() ? track.maxX() - 2 - knob : 2;
    // Half a unit lower than the knob, so only a thin rim shows beneath it.
    cairo_arc(cr, x + knob / 2, 2 + knob / 2 + 0.5, knob / 2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12 * alpha);
    cairo_fill(cr);
    cairo_arc(cr, x + knob / 2, 2 + knob / 2, knob / 2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

const bool registered = ViewPainters::add("UISwitch", paintSwitch);

} // namespace

} // namespace platform::render
