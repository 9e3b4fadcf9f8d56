#pragma once

#include <cairo.h>

class UIView;

namespace platform::render {

// Draws a layer's blurred shadow behind the view. The renderer calls beginShadow before the
// view's background and endShadow after its border, with the view's bounds as user space. A
// shadow path is drawn at once; a shadow of what the view draws needs that drawing first, so
// it is gathered into a group between the two calls.
class ShadowPainter {
public:
    ShadowPainter(cairo_t* cr, const UIView& view);
    ~ShadowPainter();
    ShadowPainter(const ShadowPainter&) = delete;
    ShadowPainter& operator=(const ShadowPainter&) = delete;

    void end();

private:
    cairo_t* cr_;
    const UIView& view_;
    bool gathering_ = false;
};

// Blurs an A8 surface in place with a Gaussian of that standard deviation (pixels), as three
// box passes each way.
void blurAlpha(cairo_surface_t* surface, double sigma);

} // namespace platform::render
