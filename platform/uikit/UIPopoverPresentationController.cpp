/*
 * Works out where a popover's body and arrow go, and builds the arrow's triangle. The place method
 * limits the size to the usable area, then tries the four sides of the source in a fixed order and
 * takes the first with room. The direction it returns names the way the arrow points, so a body
 * below its source gets an arrow pointing up. The arrow view turns such a direction into a path in
 * its own bounds.
 */
#include "platform/uikit/UIPopoverPresentationController.h"

#include <algorithm>

ZB_REGISTER_CLASS(UIPopoverPresentationController, NSObject) {}
ZB_REGISTER_CLASS(UIPopoverArrowView, UIView) {}

namespace {

// The popover keeps this far from the screen's safe edges.
constexpr CGFloat screenMargin = 10;

} // namespace

UIPopoverPresentationController::Placement
UIPopoverPresentationController::place(CGSize size, const CGRect& window,
                                       const UIEdgeInsets& safeArea) const {
    const CGRect area(window.minX() + safeArea.left + screenMargin,
                      window.minY() + safeArea.top + screenMargin,
                      window.width() - safeArea.left - safeArea.right - 2 * screenMargin,
                      window.height() - safeArea.top - safeArea.bottom - 2 * screenMargin);
    // A size larger than the usable area shrinks to it, so the fitting tests below work with the
    // limited size.
    const CGFloat width = std::min(size.width, area.width()), height = std::min(size.height, area.height());
    Placement placement;
    auto source = sourceView();
    if (!source) {
        placement.frame = {area.midX() - width / 2, area.midY() - height / 2, width, height};
        return placement;
    }
    // The anchor is converted to window coordinates, the space of the area it is compared with.
    const CGRect anchor = source->convertRect(sourceRect_.value_or(source->bounds()), nullptr);
    // The arrow's middle stays this far from the body's ends, 13 + 36 / 2 = 31, which keeps its
    // base off the rounded corners.
    const CGFloat edge = cornerRadius + arrowWidth / 2;
    // Centres the body on the anchor, then pushes it back inside the area. With an area from 10 to
    // 758, a width of 320 and an anchor middle at 700, 540 is cut to 438. The inner max keeps the
    // clamp's bounds in order.
    auto across = [&](CGFloat middle, CGFloat length, CGFloat low, CGFloat span) {
        return std::clamp(middle - length / 2, low, std::max(low, low + span - length));
    };
    // Measures from the body's start, so the arrow still meets the anchor after the body was
    // pushed aside: 700 - 438 = 262, within 31 to 289.
    auto arrowAt = [&](CGFloat middle, CGFloat start, CGFloat length) {
        return std::clamp(middle - start, edge, std::max(edge, length - edge));
    };
    if (anchor.maxY() + arrowLength + height <= area.maxY()) {
        const CGFloat x = across(anchor.midX(), width, area.minX(), area.width());
        placement = {{x, anchor.maxY() + arrowLength, width, height},
                     UIPopoverArrowDirection::up,
                     arrowAt(anchor.midX(), x, width)};
    } else if (anchor.minY() - arrowLength - height >= area.minY()) {
        const CGFloat x = across(anchor.midX(), width, area.minX(), area.width());
        placement = {{x, anchor.minY() - arrowLength - height, width, height},
                     UIPopoverArrowDirection::down,
                     arrowAt(anchor.midX(), x, width)};
    } else if (anchor.maxX() + arrowLength + width <= area.maxX()) {
        const CGFloat y = across(anchor.midY(), height, area.minY(), area.height());
        placement = {{anchor.maxX() + arrowLength, y, width, height},
                     UIPopoverArrowDirection::left,
                     arrowAt(anchor.midY(), y, height)};
    } else if (anchor.minX() - arrowLength - width >= area.minX()) {
        const CGFloat y = across(anchor.midY(), height, area.minY(), area.height());
        placement = {{anchor.minX() - arrowLength - width, y, width, height},
                     UIPopoverArrowDirection::right,
                     arrowAt(anchor.midY(), y, height)};
    } else {
        // No side has room, so the body is centred and may cover the source; the direction stays
        // unknown.
        placement.frame = {area.midX() - width / 2, area.midY() - height / 2, width, height};
    }
    return placement;
}

void UIPopoverArrowView::setDirection(UIPopoverArrowDirection direction) {
    direction_ = direction;
    setNeedsDisplay();
}

void UIPopoverArrowView::setFillColor(std::shared_ptr<UIColor> color) {
    fill_ = std::move(color);
    setNeedsDisplay();
}

CGPath UIPopoverArrowView::outline() const {
    const CGRect b(0, 0, bounds().width(), bounds().height());
    CGPath path;
    switch (direction_) {
    case UIPopoverArrowDirection::up:
        path.move({0, b.height() + 0.5});
        path.addLine({b.width() / 2, 0});
        path.addLine({b.width(), b.height() + 0.5});
        break;
    case UIPopoverArrowDirection::down:
        path.move({0, -0.5});
        path.addLine({b.width() / 2, b.height()});
        path.addLine({b.width(), -0.5});
        break;
    case UIPopoverArrowDirection::left:
        path.move({b.width() + 0.5, 0});
        path.addLine({0, b.height() / 2});
        path.addLine({b.width() + 0.5, b.height()});
        break;
    case UIPopoverArrowDirection::right:
        path.move({-0.5, 0});
        path.addLine({b.width(), b.height() / 2});
        path.addLine({-0.5, b.height()});
        break;
    case UIPopoverArrowDirection::unknown:
        // Without a direction the path is empty and nothing is closed.
        return path;
    }
    path.closeSubpath();
    return path;
}
