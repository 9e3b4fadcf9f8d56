#include "platform/uikit/ConstraintSolver.h"

#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

using Attribute = NSLayoutConstraint::Attribute;
using Relation = NSLayoutConstraint::Relation;

[[maybe_unused]] const bool installed = [] {
    UIView::setLayoutEngine(&ConstraintSolver::layout);
    return true;
}();

enum class Slot { min, max, center, size, none };

bool horizontal(Attribute a) {
    return a == Attribute::left || a == Attribute::right || a == Attribute::leading ||
           a == Attribute::trailing || a == Attribute::width || a == Attribute::centerX;
}

Slot slotOf(Attribute a) {
    switch (a) {
    case Attribute::left:
    case Attribute::leading:
    case Attribute::top:
        return Slot::min;
    case Attribute::right:
    case Attribute::trailing:
    case Attribute::bottom:
        return Slot::max;
    case Attribute::centerX:
    case Attribute::centerY:
        return Slot::center;
    case Attribute::width:
    case Attribute::height:
        return Slot::size;
    default:
        return Slot::none;
    }
}

CGFloat valueOf(const CGRect& r, Attribute a) {
    switch (a) {
    case Attribute::left:
    case Attribute::leading:
        return r.minX();
    case Attribute::right:
    case Attribute::trailing:
        return r.maxX();
    case Attribute::top:
        return r.minY();
    case Attribute::bottom:
        return r.maxY();
    case Attribute::centerX:
        return r.midX();
    case Attribute::centerY:
        return r.midY();
    case Attribute::width:
        return r.width();
    case Attribute::height:
        return r.height();
    default:
        return 0;
    }
}

class Pass {
public:
    explicit Pass(UIView& host)
        : host_(host) {}

    void run() {
        for (const auto& sub : host_.subviews())
            if (!sub->translatesAutoresizingMaskIntoConstraints()) {
                frames_[sub.get()] = sub->frame();
                order_.push_back(sub.get());
            }
        if (frames_.empty())
            return;
        collect();
        if (constraints_.empty())
            return;
        // Each view's constraints, in the order they are read. NOTE: one that names the view
        // second and another placed view first is read backwards only to fill what the others
        // leave open: read first, it would let the two views chase each other's old frames.
        for (const UIView* view : order_) {
            auto& own = byView_[view];
            std::vector<const NSLayoutConstraint*> backwards;
            for (const auto& c : constraints_) {
                auto first = c->firstItem(), second = c->secondItem();
                if (first.get() != view && second.get() != view)
                    continue;
                bool reversed = second.get() == view && first.get() != view && frames_.count(first.get());
                (reversed ? backwards : own).push_back(c.get());
            }
            own.insert(own.end(), backwards.begin(), backwards.end());
        }
        // Each pass lets a chain of siblings settle one more link; stop once nothing moves.
        for (std::size_t pass = 0; pass <= frames_.size() + 1; ++pass) {
            bool moved = false;
            for (const UIView* view : order_) {
                CGRect& frame = frames_[view];
                CGRect before = frame;
                solveAxis(*view, frame, true);
                solveAxis(*view, frame, false);
                moved = moved || !(before == frame);
            }
            if (!moved)
                break;
        }
        for (const auto& sub : host_.subviews()) {
            auto it = frames_.find(sub.get());
            if (it != frames_.end() && !(sub->frame() == it->second))
                sub->setFrame(it->second);
        }
    }

private:
    void collect() {
        auto add = [&](const UIView& owner) {
            for (const auto& c : owner.constraints()) {
                if (!c->isActive())
                    continue;
                auto a = c->firstItem(), b = c->secondItem();
                if ((a && frames_.count(a.get())) || (b && frames_.count(b.get())))
                    if (std::find(constraints_.begin(), constraints_.end(), c) == constraints_.end())
                        constraints_.push_back(c);
            }
        };
        add(host_);
        for (const auto& sub : host_.subviews())
            add(*sub);
        for (auto v = host_.superview(); v; v = v->superview())
            add(*v);
        std::stable_sort(constraints_.begin(), constraints_.end(),
                         [](const auto& x, const auto& y) { return x->priority() > y->priority(); });
    }

    // The rectangle of an item in the host's coordinates.
    CGRect rectOf(const UIView& item, bool safeArea) const {
        CGRect r;
        if (&item == &host_) {
            r = {{0, 0}, host_.bounds().size};
        } else if (auto it = frames_.find(&item); it != frames_.end()) {
            r = it->second;
        } else {
            r = item.convertRect(item.bounds(), &host_);
        }
        if (safeArea) {
            UIEdgeInsets in = item.safeAreaInsets();
            r = {r.origin.x + in.left, r.origin.y + in.top, r.size.width - in.left - in.right,
                 r.size.height - in.top - in.bottom};
        }
        return r;
    }

    // What constraint `c` asks of `view`'s attribute on one axis; nothing when it does not
    // concern that axis of the view.
    std::optional<std::pair<Attribute, CGFloat>> demand(const NSLayoutConstraint& c, const UIView& view,
                                                        bool onX) const {
        auto first = c.firstItem(), second = c.secondItem();
        if (first.get() == &view && horizontal(c.firstAttribute()) == onX && !c.firstItemIsSafeArea()) {
            CGFloat other =
                second ? valueOf(rectOf(*second, c.secondItemIsSafeArea()), c.secondAttribute()) : 0;
            return std::pair{c.firstAttribute(), (second ? other * c.multiplier() : 0) + c.constant()};
        }
        if (second.get() == &view && first.get() != &view && horizontal(c.secondAttribute()) == onX &&
            !c.secondItemIsSafeArea() && c.multiplier() != 0) {
            CGFloat other = valueOf(rectOf(*first, c.firstItemIsSafeArea()), c.firstAttribute());
            return std::pair{c.secondAttribute(), (other - c.constant()) / c.multiplier()};
        }
        return std::nullopt;
    }

    static Relation inverted(Relation r) {
        return r == Relation::equal             ? r
               : r == Relation::lessThanOrEqual ? Relation::greaterThanOrEqual
                                                : Relation::lessThanOrEqual;
    }

    void solveAxis(const UIView& view, CGRect& frame, bool onX) {
        std::optional<CGFloat> slots[4];
        struct Bound {
            Slot slot;
            Relation relation;
            CGFloat value;
        };
        std::vector<Bound> bounds;
        for (const NSLayoutConstraint* c : byView_[&view]) {
            auto d = demand(*c, view, onX);
            if (!d)
                continue;
            Slot slot = slotOf(d->first);
            if (slot == Slot::none)
                continue;
            Relation relation = c->secondItem().get() == &view && c->firstItem().get() != &view
                                    ? (c->multiplier() < 0 ? c->relation() : inverted(c->relation()))
                                    : c->relation();
            if (relation != Relation::equal) {
                bounds.push_back({slot, relation, d->second});
                continue;
            }
            int known = 0;
            for (const auto& s : slots)
                known += s.has_value();
            auto& target = slots[static_cast<int>(slot)];
            // The two strongest consistent equalities fix the axis; weaker ones give way.
            if (!target && known < 2)
                target = d->second;
        }
        auto& [lo, hi, mid, len] = slots;
        CGFloat pos = onX ? frame.origin.x : frame.origin.y;
        CGFloat size = onX ? frame.size.width : frame.size.height;
        auto natural = [&] {
            // Measuring text is dear: once per view and pass.
            auto cached = intrinsic_.find(&view);
            if (cached == intrinsic_.end())
                cached = intrinsic_.emplace(&view, view.intrinsicContentSize()).first;
            CGSize intrinsic = cached->second;
            CGFloat n = onX ? intrinsic.width : intrinsic.height;
            return n >= 0 ? n : size;
        };
        if (len)
            size = std::max<CGFloat>(0, *len);
        else if (lo && hi)
            size = std::max<CGFloat>(0, *hi - *lo);
        else if (lo && mid)
            size = std::max<CGFloat>(0, 2 * (*mid - *lo));
        else if (hi && mid)
            size = std::max<CGFloat>(0, 2 * (*hi - *mid));
        else if (lo || hi || mid)
            size = natural();
        if (lo)
            pos = *lo;
        else if (hi)
            pos = *hi - size;
        else if (mid)
            pos = *mid - size / 2;

        for (const auto& b : bounds) {
            bool atLeast = b.relation == Relation::greaterThanOrEqual;
            switch (b.slot) {
            case Slot::size:
                if (atLeast ? size < b.value : size > b.value) {
                    CGFloat center = pos + size / 2;
                    size = std::max<CGFloat>(0, b.value);
                    if (hi && !lo)
                        pos = *hi - size;
                    else if (mid && !lo)
                        pos = center - size / 2;
                }
                break;
            case Slot::min:
                if (atLeast ? pos < b.value : pos > b.value) {
                    if (hi)
                        size = std::max<CGFloat>(0, pos + size - b.value);
                    pos = b.value;
                }
                break;
            case Slot::max:
                if (atLeast ? pos + size < b.value : pos + size > b.value) {
                    if (lo)
                        size = std::max<CGFloat>(0, b.value - pos);
                    else
                        pos = b.value - size;
                }
                break;
            case Slot::center:
            case Slot::none:
                break;
            }
        }
        if (onX) {
            frame.origin.x = pos;
            frame.size.width = size;
        } else {
            frame.origin.y = pos;
            frame.size.height = size;
        }
    }

    UIView& host_;
    std::map<const UIView*, CGRect> frames_;
    std::vector<const UIView*> order_; // subview order, for a stable result
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
    std::map<const UIView*, std::vector<const NSLayoutConstraint*>> byView_;
    std::map<const UIView*, CGSize> intrinsic_;
};

} // namespace

void ConstraintSolver::layout(UIView& view) {
    Pass(view).run();
}
