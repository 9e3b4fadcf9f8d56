#pragma once

#include "platform/uikit/Geometry.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class UIView;
class UIWindow;

namespace platform::render {

// Finds what a frame must redraw: the places, in window points, of every view that was marked
// for display, moved, appeared or went away since the last frame (before and after). Views
// are placed with their presentation frames and transforms, as they are drawn.
class DamageTracker {
public:
    struct Damage {
        bool full = false;
        std::vector<CGRect> rects; // when not full
        CGRect bounds;             // the union of rects
    };

    // Walks the windows' trees and clears their display marks. `full` redraws everything (the
    // renderer knows the whole screen changed) and only brings the record up to date.
    Damage collect(const std::vector<std::shared_ptr<UIWindow>>& windows, bool full);
    // The window-space rectangle of the view and everything drawn within it, as the last
    // collect found it; nullptr for a view it did not see.
    const CGRect* subtreeRect(const UIView* view) const;
    // Whether the last collect found damage in the subtree of this subview of a window (a view
    // that went away counts for the subview it was drawn under).
    bool damagedWithin(const UIView* windowSubview) const { return damagedRoots_.count(windowSubview) > 0; }

private:
    struct Placement {
        CGFloat xx, yx, xy, yy, x0, y0; // local to window, as a Cairo matrix
    };
    // `visible` is what the clipping ancestors leave of the screen.
    // `root` is the window's subview the view is drawn under (none for a window).
    CGRect walk(UIView& view, const UIView* root, const Placement& parent, const CGRect& visible,
                Damage& damage, std::unordered_map<const UIView*, CGRect>& seen);
    static void add(Damage& damage, const CGRect& rect);

    std::unordered_map<const UIView*, CGRect> drawn_;
    std::unordered_map<const UIView*, CGRect> subtree_;
    std::unordered_map<const UIView*, const UIView*> roots_; // of the views in drawn_
    std::unordered_set<const UIView*> damagedRoots_;
};

} // namespace platform::render
