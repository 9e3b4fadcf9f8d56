/*
 * Compares where views are drawn now with where the previous collect recorded them, and gathers
 * the differences as damage rectangles. Each collect walks the visible windows from the top down,
 * carrying the placement and the clip, and passes subtree rectangles back up. Views recorded last
 * time but not met now add their old places. The new record then replaces the old one, so the
 * result depends on collect running once per drawn frame.
 */
#include "platform/render/DamageTracker.h"

#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

// Antialiased edges and glyphs reach a little past a view's frame.
constexpr CGFloat bleed = 2;

} // namespace

void DamageTracker::add(Damage& damage, const CGRect& rect) {
    if (rect.isEmpty())
        return;
    damage.rects.push_back(rect);
    damage.bounds = damage.bounds.unionWith(rect);
}

const CGRect* DamageTracker::subtreeRect(const UIView* view) const {
    auto found = subtree_.find(view);
    return found == subtree_.end() ? nullptr : &found->second;
}

DamageTracker::Damage DamageTracker::collect(const std::vector<std::shared_ptr<UIWindow>>& windows,
                                             bool full) {
    Damage damage;
    damage.full = full;
    std::unordered_map<const UIView*, CGRect> seen;
    subtree_.clear();
    damagedRoots_.clear();
    std::unordered_map<const UIView*, const UIView*> roots;
    // The previous roots are kept aside while the walk fills roots_ afresh; views that have gone
    // are looked up in them below.
    roots.swap(roots_);
    for (const auto& window : windows)
        if (window && !window->isHidden())
            walk(*window, nullptr, Placement{1, 0, 0, 1, 0, 0}, window->bounds().insetBy(-bleed, -bleed),
                 damage, seen);
    // A removed view may already be destroyed, so these pointers serve as keys and are not
    // dereferenced.
    for (const auto& [view, rect] : drawn_)
        if (!seen.count(view)) {
            add(damage, rect);
            if (auto root = roots.find(view); root != roots.end() && root->second)
                damagedRoots_.insert(root->second);
        }
    drawn_ = std::move(seen);
    return damage;
}

CGRect DamageTracker::walk(UIView& view, const UIView* root, const Placement& parent, const CGRect& visible,
                           Damage& damage, std::unordered_map<const UIView*, CGRect>& seen) {
    // The subviews are skipped too and none of them enters seen, so collect reports the places
    // they had last time as damage.
    if (view.isHidden() || view.presentationAlpha() <= 0.001)
        return {};
    // The same placement as the renderer's: the frame's origin, then the transform about the centre.
    const CGRect frame = view.presentationFrame();
    const CGFloat w = frame.width(), h = frame.height();
    auto then = [](const Placement& m, CGFloat xx, CGFloat yx, CGFloat xy, CGFloat yy, CGFloat x0,
                   CGFloat y0) {
        // m * [xx yx xy yy x0 y0], in Cairo's convention (apply the new one first).
        return Placement{xx * m.xx + yx * m.xy, xx * m.yx + yx * m.yy,        xy * m.xx + yy * m.xy,
                         xy * m.yx + yy * m.yy, x0 * m.xx + y0 * m.xy + m.x0, x0 * m.yx + y0 * m.yy + m.y0};
    };
    // With a parent offset of (100, 50) and a frame origin of (10, 20), the local origin lands at
    // (110, 70).
    Placement m = then(parent, 1, 0, 0, 1, frame.minX(), frame.minY());
    const CGAffineTransform t = view.presentationTransform();
    // The last step added applies to a point first: move the centre to the origin, transform, move
    // back. Scaling a width of 100 by 2 thus spans -50 to 150 instead of 0 to 200.
    if (!t.isIdentity()) {
        m = then(m, 1, 0, 0, 1, w / 2, h / 2);
        m = then(m, t.a, t.b, t.c, t.d, t.tx, t.ty);
        m = then(m, 1, 0, 0, 1, -w / 2, -h / 2);
    }
    // All four corners are mapped because a rotation can make any of them the extreme one; the
    // result is the upright box around them.
    CGFloat x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // A shadow counts as drawn by its view.
    const UIEdgeInsets out = view.layer().shadowOutsets();
    const CGFloat left = -out.left, top = -out.top, right = w + out.right, bottom = h + out.bottom;
    for (auto [px, py] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
        const CGFloat x = m.xx * px + m.xy * py + m.x0, y = m.yx * px + m.yy * py + m.y0;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // A navigation bar's background reaches up under the status bar.
    if (dynamic_cast<const UINavigationBar*>(&view))
        y0 = std::min<CGFloat>(y0, 0);
    const CGRect placed = CGRect(x0, y0, x1 - x0, y1 - y0).insetBy(-bleed, -bleed);
    const CGRect own = placed.intersection(visible);

    auto before = drawn_.find(&view);
    // A moved view damages both places: the new one to draw it, the old one to uncover what lay
    // beneath. On a full redraw this is skipped, but the records below are still updated.
    if (!damage.full && (view.needsDisplay() || before == drawn_.end() || before->second != own)) {
        add(damage, own);
        if (before != drawn_.end())
            add(damage, before->second);
        if (root)
            damagedRoots_.insert(root);
    }
    view.clearNeedsDisplay();
    seen[&view] = own;
    roots_[&view] = root;

    CGRect subtree = own;
    // Scrolled content shifts against the bounds origin: an origin of y = 40 lifts the subviews by
    // 40.
    const CGPoint origin = view.bounds().origin;
    const Placement inside = then(m, 1, 0, 0, 1, -origin.x, -origin.y);
    const bool isWindow = dynamic_cast<const UIWindow*>(&view) != nullptr;
    // A window's direct subviews become roots for themselves and their descendants; deeper views
    // inherit the root they were given.
    for (const auto& subview : view.subviews()) {
        // What a clipping view cuts off is not drawn.
        subtree = subtree.unionWith(walk(*subview, isWindow ? subview.get() : root, inside,
                                         view.clipsToBounds() ? visible.intersection(placed) : visible,
                                         damage, seen));
    }
    subtree_[&view] = subtree;
    return subtree;
}

} // namespace platform::render
