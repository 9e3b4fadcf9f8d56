#pragma once

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/imageio/CGImage.h"

#include <cairo.h>

#include <cstdint>

namespace platform::render {

// The appearance the colours are resolved for while a frame is drawn.
UIUserInterfaceStyle drawingStyle();

void setSourceColor(cairo_t* cr, const UIColor& color, CGFloat alpha = 1);
void setSourceColor(cairo_t* cr, const CGColor& color, CGFloat alpha = 1);
// A rectangle path with rounded corners (radius clamped to half the shorter side); `corners`
// (CACornerMask bits) says which corners are rounded.
void roundedRectPath(cairo_t* cr, const CGRect& rect, CGFloat radius, std::uint8_t corners = 15);
// A surface over the image's pixels (no copy); the image must outlive it.
cairo_surface_t* surfaceFor(const CGImage& image);

} // namespace platform::render
