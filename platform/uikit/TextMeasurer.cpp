/*
 * Passes each request to the installed measurer, or to a rough estimate when there is none. The
 * mutex guards only the stored function, not the measuring itself.
 */
#include "platform/uikit/TextMeasurer.h"

#include "platform/foundation/Unicode.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

std::mutex measurerMutex;
TextMeasurer::Function& installed() {
    static TextMeasurer::Function function;
    return function;
}

} // namespace

void TextMeasurer::install(Function measurer) {
    std::lock_guard lock(measurerMutex);
    installed() = std::move(measurer);
}

CGSize TextMeasurer::measure(const Request& request) {
    Function function;
    {
        std::lock_guard lock(measurerMutex);
        // Copied so that the call runs outside the lock: a measurer may then call measure() or
        // install() itself without deadlock. One replaced meanwhile can still finish its call.
        function = installed();
    }
    return function ? function(request) : estimate(request);
}

CGSize TextMeasurer::estimate(const Request& request) {
    // Each character half an em wide, lines 1.2 em tall, breaking anywhere: enough for
    // layout without a renderer.
    CGFloat lineWidth = 0, widest = 0, height = 0, lineHeight = 0, lineSpacing = 0;
    int lines = 0;
    // Spacing goes in front of each line but the first. lineHeight is the tallest seen so far and
    // never shrinks, so a small font after a large one keeps the tall lines.
    auto endLine = [&] {
        widest = std::max(widest, lineWidth);
        height += lineHeight + (lines > 0 ? lineSpacing : 0);
        ++lines;
        lineWidth = 0;
    };
    const std::string& s = request.text.string();
    for (const auto& run : request.text.runs()) {
        auto font = request.text.font(run.range.location);
        CGFloat size = font ? font->pointSize() : 17;
        if (auto style = request.text.paragraphStyle(run.range.location))
            lineSpacing = style->lineSpacing();
        lineHeight = std::max(lineHeight, std::ceil(size * 1.2));
        std::string_view runText(s.data() + run.utf8Begin, run.utf8End - run.utf8Begin);
        std::size_t start = 0;
        // The equality lets a run that ends in a newline go round once more with an empty segment.
        // The line stays open between runs, so the next run continues it.
        while (start <= runText.size()) {
            std::size_t nl = runText.find('\n', start);
            std::string_view segment = runText.substr(start, nl == std::string_view::npos ? nl : nl - start);
            CGFloat w = static_cast<CGFloat>(platform::unicode::graphemeCount(segment)) * size * 0.5;
            // Thirty characters at 17 points are 255 wide; with a maximum of 100 they fill two
            // lines and leave 55 on a third, each 21 high.
            while (request.maxWidth > 0 && lineWidth + w > request.maxWidth && w > 0) {
                CGFloat room = request.maxWidth - lineWidth;
                lineWidth += room;
                w -= room;
                endLine();
            }
            lineWidth += w;
            if (nl == std::string_view::npos)
                break;
            endLine();
            start = nl + 1;
        }
    }
    // Text without runs never sets a line height and measures as nothing.
    if (lineHeight == 0)
        return {0, 0};
    endLine();
    // Two lines of 21 with a spacing of 4 give 46. The width still counts the lines cut off.
    if (request.numberOfLines > 0 && lines > request.numberOfLines) {
        CGFloat per = lineHeight + lineSpacing;
        height = request.numberOfLines * per - lineSpacing;
    }
    return {std::ceil(widest), std::ceil(height)};
}
