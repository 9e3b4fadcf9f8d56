/*
 * Answers where the caret stands and which character lies under a point by laying the text out
 * anew for each request. Both answers use editingLayoutOptions, so they agree with each other and
 * with painters that draw with the same options.
 */
#include "platform/render/PangoTextGeometry.h"

#include "platform/uikit/text/TextGeometry.h"

#include <pango/pango.h>

namespace platform::render {

TextLayout::Options editingLayoutOptions(CGFloat maxWidth) {
    if (maxWidth <= 0)
        return {0, 1, NSLineBreakMode::byClipping};
    return {maxWidth, 0, NSLineBreakMode::byWordWrapping};
}

void installTextGeometry() {
    TextGeometry::install({
        [](const TextGeometry::Request& request, std::size_t utf8Index) {
            TextLayout layout(request.text, editingLayoutOptions(request.maxWidth));
            PangoRectangle strong;
            // Pango measures in units of 1/PANGO_SCALE, hence the divisions; the caret gets a
            // position and height but no width.
            pango_layout_get_cursor_pos(layout.layout(), static_cast<int>(utf8Index), &strong, nullptr);
            return CGRect{strong.x / double(PANGO_SCALE), strong.y / double(PANGO_SCALE), 0,
                          strong.height / double(PANGO_SCALE)};
        },
        [](const TextGeometry::Request& request, CGPoint point) {
            TextLayout layout(request.text, editingLayoutOptions(request.maxWidth));
            int index = 0, trailing = 0;
            pango_layout_xy_to_index(layout.layout(), static_cast<int>(point.x * PANGO_SCALE),
                                     static_cast<int>(point.y * PANGO_SCALE), &index, &trailing);
            // `trailing` counts the characters of the cluster when the point is past its middle.
            const char* text = pango_layout_get_text(layout.layout());
            // Steps over characters but returns bytes: for a two-byte "é" at index 0, a trailing
            // of 1 gives 2.
            const char* at = g_utf8_offset_to_pointer(text + index, trailing);
            return static_cast<std::size_t>(at - text);
        },
    });
}

} // namespace platform::render
