#pragma once

#include <cairo.h>

class UIScrollView;

namespace platform::render {

// The scroll view's indicators, over its content; the user space is the view's bounds (content
// coordinates), as for its subviews. Nothing while they are faded out.
void paintScrollIndicators(cairo_t* cr, const UIScrollView& view);

} // namespace platform::render
