#pragma once

#include "platform/uikit/Geometry.h"
#include "platform/uikit/NSAttributedString.h"

#include <cstddef>
#include <functional>

// Where carets stand in laid-out text and which caret position a point is nearest to, for
// placing the caret with a tap and moving it between lines. The renderer installs functions
// backed by its own text layout, so that editing agrees with what is drawn; without them an
// estimate from the fonts' point sizes is used (as TextMeasurer's). Indices are UTF-8 byte
// offsets into the text's string; points are relative to the layout's top left.
class TextGeometry {
public:
    struct Request {
        const NSAttributedString& text; // every run carries its font
        CGFloat maxWidth;               // 0: one line that never wraps
    };
    struct Functions {
        // A zero-width rectangle as tall as the line, at the caret before the index.
        std::function<CGRect(const Request& request, std::size_t utf8Index)> caretRect;
        std::function<std::size_t(const Request& request, CGPoint point)> indexAt;
    };

    static void install(Functions functions);
    static CGRect caretRect(const Request& request, std::size_t utf8Index);
    static std::size_t indexAt(const Request& request, CGPoint point);

    // The estimate used when nothing is installed.
    static CGRect estimatedCaretRect(const Request& request, std::size_t utf8Index);
    static std::size_t estimatedIndexAt(const Request& request, CGPoint point);
};
