#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <cairo.h>

namespace platform::render {

// Where an image of `imageSize` points lands inside `bounds` under a content mode.
CGRect imageRect(UIViewContentMode mode, CGSize imageSize, const CGRect& bounds);

// Draws the image into `rect`; a template image is filled with `tint` through its alpha.
void drawImage(cairo_t* cr, const UIImage& image, const CGRect& rect, const UIColor* tint);

} // namespace platform::render
