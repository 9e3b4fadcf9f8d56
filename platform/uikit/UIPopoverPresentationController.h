#pragma once

#include "platform/foundation/Object.h"
#include "platform/uikit/Forward.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>

enum class UIPopoverArrowDirection { up, down, left, right, unknown };

// Where a popover (an action sheet or a sheet on a tablet) points from. The source view is
// weak; without a source rectangle the popover points at the whole source view.
class UIPopoverPresentationController : public NSObject {
    ZB_OBJECT(UIPopoverPresentationController)
public:
    // The arrow's length out of the popover and its width along the popover's edge.
    static constexpr CGFloat arrowLength = 13;
    static constexpr CGFloat arrowWidth = 36;
    static constexpr CGFloat cornerRadius = 13;

    struct Placement {
        CGRect frame; // the popover's body, in window points
        UIPopoverArrowDirection direction = UIPopoverArrowDirection::unknown; // unknown: no arrow
        CGFloat arrowOffset = 0; // the arrow's middle along its edge, from the body's left or top
    };

    UIPopoverPresentationController() = default;

    std::shared_ptr<UIView> sourceView() const { return sourceView_.lock(); }
    void setSourceView(const std::shared_ptr<UIView>& view) { sourceView_ = view; }
    CGRect sourceRect() const { return sourceRect_.value_or(CGRect{}); }
    void setSourceRect(const CGRect& rect) { sourceRect_ = rect; }

    // Where a popover of that size goes within the window's bounds: below the source with
    // the arrow pointing up when it fits, else above it, else beside it, else in the middle of
    // the screen without an arrow (also when there is no source).
    Placement place(CGSize size, const CGRect& window, const UIEdgeInsets& safeArea) const;

private:
    std::weak_ptr<UIView> sourceView_;
    std::optional<CGRect> sourceRect_;
};

// The popover's arrow, in the popover's colour (the renderer draws the triangle).
class UIPopoverArrowView : public UIView {
    ZB_OBJECT(UIPopoverArrowView)
public:
    UIPopoverArrowView() = default;

    UIPopoverArrowDirection direction() const { return direction_; }
    void setDirection(UIPopoverArrowDirection direction);
    const std::shared_ptr<UIColor>& fillColor() const { return fill_; }
    // The triangle in the view's bounds: its base along the popover's edge (overlapping it by
    // half a point, so that no seam shows), its tip at the far side.
    CGPath outline() const;
    void setFillColor(std::shared_ptr<UIColor> color);

private:
    UIPopoverArrowDirection direction_ = UIPopoverArrowDirection::up;
    std::shared_ptr<UIColor> fill_;
};
