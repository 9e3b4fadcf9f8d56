#pragma once

#include "platform/foundation/Object.h"

#include <cairo.h>

#include <functional>
#include <string>

class UIView;

namespace platform::render {

// What a view class draws of its own inside its bounds (text, image, the face of a control),
// over its background and under its subviews. The user space is the view's bounds, in points.
using ContentPainter = std::function<void(cairo_t* cr, UIView& view)>;

// Painters by class name; a view is drawn by the painter of its nearest class that has one.
class ViewPainters {
public:
    // Returns true so a painter's file can register it into a static.
    static bool add(const std::string& className, ContentPainter painter);
    static const ContentPainter* find(const ClassInfo& info);
};

} // namespace platform::render
