/*
 * Maps between text indexes and caret positions. Installed functions are used when present, each
 * on its own; a missing one falls back to an estimate that lays the text out with fixed advances.
 * Both estimates walk the same list of stops, one before the text and one after each grapheme
 * cluster, so their carets fall only on cluster boundaries.
 */
#include "platform/uikit/text/TextGeometry.h"

#include "platform/foundation/TextBoundaries.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

TextGeometry::Functions& installed() {
    static TextGeometry::Functions functions;
    return functions;
}

// The estimate's caret positions: each character half an em wide, lines 1.2 em tall,
// breaking anywhere at the width.
struct Stop {
    std::size_t utf8Index;
    CGFloat x;
    int line;
};
struct Estimate {
    std::vector<Stop> stops;
    CGFloat lineHeight;
};

Estimate estimate(const TextGeometry::Request& request) {
    const std::string& s = request.text.string();
    auto font = s.empty() ? nullptr : request.text.font(0);
    // The font at the start stands for the whole text. Size 17 gives an advance of 8.5 and a line
    // height of 21, from 20.4 rounded up.
    const CGFloat size = font ? font->pointSize() : 17;
    const CGFloat advance = size * 0.5;
    Estimate out{{{0, 0, 0}}, std::ceil(size * 1.2)};
    std::size_t offset = 0;
    CGFloat x = 0;
    int line = 0;
    for (const auto& cluster : platform::unicode::graphemeClusters(s)) {
        offset += cluster.size();
        if (cluster == "\n" || cluster == "\r\n") {
            x = 0;
            ++line;
        } else if (request.maxWidth > 0 && x + advance > request.maxWidth && x > 0) {
            // With maxWidth 20 and advance 8.5, a third character would end at 25.5, so it moves
            // to the next line and ends at 8.5. Testing x > 0 keeps a very narrow width from
            // wrapping before a line's first cluster.
            x = advance;
            ++line;
        } else {
            x += advance;
        }
        out.stops.push_back({offset, x, line});
    }
    return out;
}

} // namespace

void TextGeometry::install(Functions functions) {
    installed() = std::move(functions);
}

CGRect TextGeometry::caretRect(const Request& request, std::size_t utf8Index) {
    const auto& f = installed().caretRect;
    return f ? f(request, utf8Index) : estimatedCaretRect(request, utf8Index);
}

std::size_t TextGeometry::indexAt(const Request& request, CGPoint point) {
    const auto& f = installed().indexAt;
    return f ? f(request, point) : estimatedIndexAt(request, point);
}

CGRect TextGeometry::estimatedCaretRect(const Request& request, std::size_t utf8Index) {
    Estimate e = estimate(request);
    Stop at = e.stops.front();
    // Stops are in index order and the last match wins: an index inside a cluster gives the
    // cluster's start, one past the end the final stop.
    for (const Stop& stop : e.stops)
        if (stop.utf8Index <= utf8Index)
            at = stop;
    return {at.x, at.line * e.lineHeight, 0, e.lineHeight};
}

std::size_t TextGeometry::estimatedIndexAt(const Request& request, CGPoint point) {
    Estimate e = estimate(request);
    const int lastLine = e.stops.back().line;
    const int line = std::clamp(static_cast<int>(std::floor(point.y / e.lineHeight)), 0, lastLine);
    std::size_t best = e.stops.front().utf8Index;
    CGFloat distance = std::numeric_limits<CGFloat>::max();
    for (const Stop& stop : e.stops) {
        if (stop.line != line)
            continue;
        // The comparison is strict, so a point midway between two stops takes the earlier.
        if (CGFloat d = std::abs(stop.x - point.x); d < distance) {
            distance = d;
            best = stop.utf8Index;
        }
    }
    return best;
}
