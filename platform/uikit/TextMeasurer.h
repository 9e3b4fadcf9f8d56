#pragma once

#include "platform/uikit/Geometry.h"
#include "platform/uikit/NSAttributedString.h"

#include <functional>

// Measures laid-out text for labels, buttons and fields. The renderer installs one backed by
// Pango; without it an estimate from the fonts' point sizes is used (headless tests may
// install their own).
class TextMeasurer {
public:
    struct Request {
        const NSAttributedString& text; // every run carries its font
        CGFloat maxWidth;               // 0: unlimited
        int numberOfLines;              // 0: unlimited
        NSLineBreakMode lineBreakMode;
    };
    using Function = std::function<CGSize(const Request& request)>;

    static void install(Function measurer);
    static CGSize measure(const Request& request);
    // The estimate used when nothing is installed.
    static CGSize estimate(const Request& request);
};
