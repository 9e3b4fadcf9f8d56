/*
 * Keeps a simplex solver in step with one island of views and writes the solution back as frames
 * and scroll content sizes. Each pass stamps the views, constraints and content-size wishes it
 * meets with its number, and whatever lacks the stamp is dropped. Constraints and content sizes
 * both become wishes through upsert, which passes on only real changes, and addPending then feeds
 * the queued ones to the solver, oldest first. Views must be collected before constraints, and
 * stale wishes swept before new ones are added.
 */
#include "platform/uikit/layout/ConstraintEngine.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::layout {

namespace {

using Attribute = NSLayoutConstraint::Attribute;
using Relation = Constraint::Relation;

// Wishes a view makes for its content size, after its constraints.
enum ContentWish { fromConstraint, hugWidth, resistWidth, hugHeight, resistHeight };

// A view without a superview counts as placed by code, whatever its flag says. That is also what
// ends the climb in islandRoot.
bool placedByConstraints(const UIView& view) {
    return !view.translatesAutoresizingMaskIntoConstraints() && view.superview();
}

// The view whose island places this one: the nearest ancestor whose frame is set by code.
const UIView* islandRoot(const UIView& view) {
    const UIView* v = &view;
    while (placedByConstraints(*v))
        v = v->superview().get();
    return v;
}

// A constraint with one item is read in its superview's coordinates, or in its own when it has
// none. With two items, the climb from the first stops at the nearest view that also holds the
// second.
const UIView* commonAncestor(const UIView& a, const UIView* b) {
    if (!b)
        return a.superview() ? a.superview().get() : &a;
    for (const UIView* v = &a; v; v = v->superview().get())
        if (b->isDescendant(*v))
            return v;
    return nullptr;
}

// Solutions come out of floating-point pivots: snap values that are a hair from a 1/1024 step.
CGFloat clean(double value) {
    // 100.0000004 is within 1e-6 of a step and becomes 100, while 33.3333333 is about 0.0003 from
    // the nearest one and stays as it is. Equal solutions thus compare equal from pass to pass,
    // which the label and content size checks rely on.
    double snapped = std::round(value * 1024) / 1024;
    return (std::abs(value - snapped) < 1e-6 ? snapped : value) + 0.0; // and no -0
}

// Relies on the margin attributes coming last in the enum. Any other attribute placed after
// leftMargin would have margins added to its edges.
bool isMargin(Attribute a) {
    return a >= Attribute::leftMargin;
}

} // namespace

// Keeps only a reference, so the root view must outlive the engine.
ConstraintEngine::ConstraintEngine(UIView& root)
    : root_(root) {}

ConstraintEngine::~ConstraintEngine() = default;

// An entry left over from an earlier pass counts as not placed, though it stays in the map until
// the end of layout().
ConstraintEngine::Placed* ConstraintEngine::placed(const UIView* view) {
    auto it = placed_.find(view);
    return it != placed_.end() && it->second.pass == pass_ ? &it->second : nullptr;
}

// Runs the steps in an order they depend on: constraints are matched against the views just
// collected, content sizes need the constrained flags, and the sweep frees room before anything is
// added.
void ConstraintEngine::layout() {
    ++pass_;
    relaxed_ = false;
    order_.clear();
    collectPlaced(root_);
    collectConstraints();
    for (const UIView* view : order_)
        if (Placed& p = placed_[view]; p.constrained)
            addContentSize(*view, p);
    sweep();
    addPending();
    // A wrapping label's height follows its solved width; a few rounds settle a width that
    // itself depends on heights.
    for (int round = 0; round < 3 && remeasureWrappingLabels(); ++round)
        addPending();
    applyFrames();
    applyContentSizes();
    // Views that left the island give up their variables last, when the sweep has already removed
    // the wishes that used them.
    for (auto it = placed_.begin(); it != placed_.end();) {
        if (it->second.pass == pass_) {
            ++it;
            continue;
        }
        for (const Variable& v : {it->second.x, it->second.y, it->second.width, it->second.height})
            solver_.removeVariable(v);
        it = placed_.erase(it);
    }
}

// Stops at a view whose frame is set by code and skips all below it, since that view is the root
// of another island. Parents come before their children in order_.
void ConstraintEngine::collectPlaced(const UIView& view) {
    for (const auto& sub : view.subviews()) {
        if (sub->translatesAutoresizingMaskIntoConstraints())
            continue;
        Placed& p = placed_[sub.get()];
        // The map is keyed by address, which a new view can reuse after an old one dies. The weak
        // pointer tells them apart, and a mismatch, as for a new entry, starts a fresh record.
        if (p.view.lock() != sub) {
            for (const Variable& v : {p.x, p.y, p.width, p.height})
                solver_.removeVariable(v);
            p = Placed();
            p.view = sub;
        }
        p.pass = pass_;
        p.constrained = false;
        order_.push_back(sub.get());
        collectPlaced(*sub);
    }
}

void ConstraintEngine::collectConstraints() {
    // Constraints are installed on the common ancestor of their views: above the island for
    // those that reach out of it, else on the root or a placed view.
    for (auto v = root_.superview(); v; v = v->superview())
        for (const auto& c : v->constraints())
            consider(c);
    for (const auto& c : root_.constraints())
        consider(c);
    for (const UIView* view : order_)
        for (const auto& c : view->constraints())
            consider(c);
}

// Turns one constraint into a wish, or returns without stamping it. An unstamped constraint that
// was in the solver before is removed by the sweep, so every early return also serves as a
// removal.
void ConstraintEngine::consider(const std::shared_ptr<NSLayoutConstraint>& c) {
    if (!c->isActive())
        return;
    Key key{c.get(), fromConstraint};
    if (auto it = wishes_.find(key); it != wishes_.end() && it->second.pass == pass_)
        return; // met already on another view
    auto first = c->firstItem(), second = c->secondItem();
    if (!first)
        return;
    // At least one item must be placed by this pass. A constraint between two views that are both
    // constants here has nothing to solve.
    if (!placed(first.get()) && !(second && placed(second.get())))
        return;
    // A constraint between this island and one further down is solved there, after this one
    // has placed its views.
    for (const UIView* item : {first.get(), second.get()})
        if (item && !placed(item) && placedByConstraints(*item)) {
            const UIView* other = islandRoot(*item);
            if (other != &root_ && other->isDescendant(root_))
                return;
        }
    const UIView* ancestor = commonAncestor(*first, second.get());
    if (!ancestor)
        return;
    auto lhs = attribute(*first, c->firstAttribute(), c->firstItemIsSafeArea(), *ancestor);
    if (!lhs)
        return;
    // Moves everything to the left side. For b.left = a.right * 1 + 8 this gives b.x - 8 - a.x -
    // a.width = 0, so a.x = 10 and a.width = 50 put b.x at 68.
    Expression expression = *lhs - c->constant();
    if (second) {
        auto rhs = attribute(*second, c->secondAttribute(), c->secondItemIsSafeArea(), *ancestor);
        if (!rhs)
            return;
        expression -= *rhs * c->multiplier();
    }
    // Merging can cancel every variable, as when both sides name the same edge. Such a constraint
    // is dropped, as are non-finite numbers from a constant, a multiplier or a frame.
    expression = expression.normalized();
    auto finite = [](const Expression::Term& t) { return std::isfinite(t.coefficient); };
    if (expression.terms().empty() || !std::isfinite(expression.constant()) ||
        !std::all_of(expression.terms().begin(), expression.terms().end(), finite))
        return;
    // Set only once the constraint is accepted. A view whose constraints were all dropped gets no
    // content-size wishes and keeps the frame it has.
    for (const UIView* item : {first.get(), second.get()})
        if (Placed* p = item ? placed(item) : nullptr)
            p->constrained = true;
    Relation relation = c->relation() == NSLayoutConstraint::Relation::equal ? Relation::equal
                        : c->relation() == NSLayoutConstraint::Relation::lessThanOrEqual
                            ? Relation::lessOrEqual
                            : Relation::greaterOrEqual;
    upsert(key, c, std::move(expression), relation, strength::fromPriority(c->priority()));
}

// The attribute of an item in the ancestor's coordinates (frames, not bounds: a scroll view's
// offset does not move what is pinned to it).
std::optional<Expression> ConstraintEngine::attribute(const UIView& item, Attribute a, bool safeArea,
                                                      const UIView& ancestor) const {
    // Between a scroll view and what it holds, its edges are those of its content.
    if (&item == &ancestor && dynamic_cast<const UIScrollView*>(&item) && a != Attribute::width &&
        a != Attribute::height) {
        // The flags are cleared at the first use in a pass, so they tell which axes this pass's
        // constraints size. An area no constraint asks for keeps its old stamp and is discarded in
        // applyContentSizes.
        ContentArea& area = contentAreas_[&item];
        if (area.pass != pass_) {
            area.pass = pass_;
            area.sizesWidth = area.sizesHeight = false;
        }
        switch (a) {
        case Attribute::right:
        case Attribute::trailing:
        case Attribute::rightMargin:
        case Attribute::trailingMargin:
            area.sizesWidth = true;
            return Expression(area.width);
        case Attribute::centerX:
        case Attribute::centerXWithinMargins:
            area.sizesWidth = true;
            return Expression(area.width) * 0.5;
        case Attribute::bottom:
        case Attribute::bottomMargin:
            area.sizesHeight = true;
            return Expression(area.height);
        case Attribute::centerY:
        case Attribute::centerYWithinMargins:
            area.sizesHeight = true;
            return Expression(area.height) * 0.5;
        // The leading and top edges are the content's origin, so they are 0 and size nothing.
        default:
            return Expression(0.0);
        }
    }
    // Does the work of placed(), which this const method cannot call.
    auto placedHere = [&](const UIView* v) {
        auto it = placed_.find(v);
        return it != placed_.end() && it->second.pass == pass_ ? &it->second : nullptr;
    };
    Expression x, y, width, height;
    // Adds up origins from the item to just below the ancestor. A placed view in a container that
    // code put at x = 100 gives its own x variable + 100, and the ancestor itself gives 0. An item
    // that is not under the ancestor has no answer.
    for (const UIView* v = &item; v != &ancestor; v = v->superview().get()) {
        if (!v)
            return std::nullopt;
        if (const Placed* p = placedHere(v)) {
            x += p->x;
            y += p->y;
        } else {
            x += v->frame().origin.x;
            y += v->frame().origin.y;
        }
    }
    if (const Placed* p = placedHere(&item)) {
        width = p->width;
        height = p->height;
    } else {
        width = item.bounds().width();
        height = item.bounds().height();
    }
    UIEdgeInsets in;
    if (safeArea || isMargin(a))
        in = item.safeAreaInsets();
    // Margins are added on top of the safe area: a safe top of 47 and a margin of 8 put topMargin
    // 55 below the item's top.
    if (isMargin(a)) {
        UIEdgeInsets m = item.layoutMargins();
        in = {in.top + m.top, in.left + m.left, in.bottom + m.bottom, in.right + m.right};
    }
    switch (a) {
    case Attribute::left:
    case Attribute::leading:
    case Attribute::leftMargin:
    case Attribute::leadingMargin:
        return x + in.left;
    case Attribute::right:
    case Attribute::trailing:
    case Attribute::rightMargin:
    case Attribute::trailingMargin:
        return x + width - in.right;
    case Attribute::top:
    case Attribute::topMargin:
        return y + in.top;
    case Attribute::bottom:
    case Attribute::bottomMargin:
        return y + height - in.bottom;
    case Attribute::width:
        return width - (in.left + in.right);
    case Attribute::height:
        return height - (in.top + in.bottom);
    // The centre moves by half the difference of the insets. With a width of 100, 20 on the left
    // and 0 on the right, it is 50 + 10 = 60, the middle of 20 to 100.
    case Attribute::centerX:
    case Attribute::centerXWithinMargins:
        return x + width * 0.5 + (in.left - in.right) * 0.5;
    case Attribute::centerY:
    case Attribute::centerYWithinMargins:
        return y + height * 0.5 + (in.top - in.bottom) * 0.5;
    case Attribute::notAnAttribute:
        break;
    }
    return std::nullopt;
}

// Turns a view's content size into up to four wishes, two for each axis. The measured size is kept
// until the view's generation changes, so an unchanged view is not measured again on every pass.
void ConstraintEngine::addContentSize(const UIView& view, Placed& p, std::optional<CGFloat> solvedWidth) {
    auto* label = dynamic_cast<const UILabel*>(&view);
    if (!p.generation || *p.generation != view.intrinsicContentSizeGeneration()) {
        p.generation = view.intrinsicContentSizeGeneration();
        p.wraps = label && label->numberOfLines() != 1;
        p.intrinsic = p.wraps ? CGSize{} : view.intrinsicContentSize();
        // -1 matches no real width, so the next measurement cannot be skipped.
        p.wrappedAt = -1;
        p.unwrapped.reset();
    }
    CGSize size = p.intrinsic;
    if (p.wraps) {
        // A wrapping label's content is its text laid out at the width it has (all on one
        // line while it has none). Measuring text is dear: a label new to the solver waits for
        // its first solved width, and is measured once at it.
        CGFloat width = solvedWidth ? *solvedWidth : solver_.value(p.width);
        // A label the solver has no width for yet falls back on its current bounds. If those are
        // empty too and it was never measured, it makes no wishes until remeasureWrappingLabels
        // passes in a solved width.
        if (!solvedWidth && width <= 0)
            width = view.bounds().width();
        if (!solvedWidth && width <= 0 && p.wrappedAt < 0)
            return;
        width = std::max<CGFloat>(0, width);
        if (p.wrappedAt != width) {
            p.wrappedAt = width;
            // Text that fits on its unlimited lines does not change in a wider label. If it
            // measured 120 x 20 without a limit, a width of 200 gives 120 x 20 again with no new
            // measurement.
            if (p.unwrapped && width >= p.unwrapped->width)
                p.wrappedSize = *p.unwrapped;
            else
                p.wrappedSize = label->sizeThatFits({width, 0});
            // A width of 0 asks for the size without a limit, so the result also serves the
            // shortcut above.
            if (width == 0)
                p.unwrapped = p.wrappedSize;
        }
        size = p.wrappedSize;
    }
    using Axis = UILayoutConstraintAxis;
    // Writes the wish as variable - metric against 0, so hugging a width of 120 becomes width -
    // 120 <= 0. The cast to UIView makes the source hold the same address as the key, which upsert
    // compares.
    auto wish = [&](int which, const Variable& v, CGFloat metric, Relation relation, float priority) {
        upsert({&view, which}, std::dynamic_pointer_cast<const UIView>(view.shared_from_this()),
               (Expression(v) - metric).normalized(), relation, strength::fromPriority(priority));
    };
    // A negative dimension means the view has no content size on that axis, so no wish is made for
    // it.
    if (size.width >= 0) {
        wish(hugWidth, p.width, size.width, Relation::lessOrEqual,
             view.contentHuggingPriority(Axis::horizontal));
        wish(resistWidth, p.width, size.width, Relation::greaterOrEqual,
             view.contentCompressionResistancePriority(Axis::horizontal));
    }
    if (size.height >= 0) {
        wish(hugHeight, p.height, size.height, Relation::lessOrEqual,
             view.contentHuggingPriority(Axis::vertical));
        wish(resistHeight, p.height, size.height, Relation::greaterOrEqual,
             view.contentCompressionResistancePriority(Axis::vertical));
    }
}

// Records a wish for this pass and does the least the change needs: nothing if it is the same, a
// new constant in place if only that moved, else removal and a place in the queue. A changed wish
// keeps its serial, and with it its place in the break order.
void ConstraintEngine::upsert(const Key& key, std::weak_ptr<const void> source, Expression expression,
                              Relation relation, double strength) {
    static std::uint64_t serials = 0;
    auto [it, added] = wishes_.try_emplace(key);
    Wish& w = it->second;
    if (!added && w.source.lock().get() != key.first) {
        // A new object at the address of one that went.
        if (w.handle)
            removeFromSolver(w);
        w = Wish{};
        added = true;
    }
    if (added)
        w.serial = ++serials;
    w.pass = pass_;
    w.source = std::move(source);
    bool sameShape =
        !added && w.relation == relation && w.strength == strength && w.expression.sameTerms(expression);
    if (sameShape) {
        // Also taken by a broken wish that has not changed. It stays out until addPending finds
        // that something else gave way.
        if (w.expression.constant() == expression.constant())
            return;
        w.expression = std::move(expression);
        // Moving a constant can make room for a broken wish, even when the solver takes the change
        // in place.
        relaxed_ = true;
        if (w.handle && solver_.setConstant(*w.handle, w.expression.constant()))
            return;
    } else {
        w.expression = std::move(expression);
        w.relation = relation;
        w.strength = strength;
    }
    if (w.handle)
        removeFromSolver(w);
    // The wish is different now, so a new clash is worth reporting again.
    w.broken = false;
    pending_.emplace_back(w.serial, key);
}

// The wish must have a handle. The solver, byHandle_ and the wish are updated together, and the
// caller decides whether the wish is queued again or erased.
void ConstraintEngine::removeFromSolver(Wish& wish) {
    solver_.removeConstraint(*wish.handle);
    byHandle_.erase(*wish.handle);
    wish.handle.reset();
    relaxed_ = true;
}

// Removes the wishes this pass did not meet: constraints gone, inactive or out of reach, and
// content sizes no longer given.
void ConstraintEngine::sweep() {
    for (auto it = wishes_.begin(); it != wishes_.end();) {
        if (it->second.pass == pass_) {
            ++it;
            continue;
        }
        if (it->second.handle)
            removeFromSolver(it->second);
        it = wishes_.erase(it);
    }
}

void ConstraintEngine::addPending() {
    if (relaxed_) {
        // What was broken may hold now that something gave way.
        for (const auto& [key, w] : wishes_)
            if (!w.handle && w.broken && w.pass == pass_)
                pending_.emplace_back(w.serial, key);
        relaxed_ = false;
    }
    // Sorting by serial adds older wishes first, so in a clash the newcomer is usually the one to
    // give way.
    std::vector<std::pair<std::uint64_t, Key>> keys;
    keys.swap(pending_);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const auto& [serial, key] : keys)
        add(key);
    // add() sets the flag when it evicts a wish. Left set, it would make the next round retry that
    // wish against the same clash.
    relaxed_ = false;
}

// NOTE: the break order: when required constraints cannot all hold, the one that came last
// gives way, so the console names the same one whichever pass finds the clash.
void ConstraintEngine::add(const Key& key) {
    Wish& w = wishes_[key];
    if (w.handle || w.pass != pass_)
        return;
    // Each failed attempt evicts one wish from the solver or gives up on this one, so the number
    // of wishes bounds the loop.
    for (std::size_t attempt = 0; attempt <= wishes_.size(); ++attempt) {
        std::vector<SimplexSolver::Handle> conflict;
        auto handle = solver_.addConstraint({w.expression, w.relation, w.strength}, &conflict);
        if (handle) {
            w.handle = handle;
            w.broken = false;
            byHandle_[*handle] = key;
            return;
        }
        // Only required wishes are candidates for breaking, besides the one being added.
        std::vector<Key> clash{key};
        for (auto h : conflict)
            if (auto it = byHandle_.find(h);
                it != byHandle_.end() && strength::isRequired(wishes_[it->second].strength))
                clash.push_back(it->second);
        // The highest serial loses. If wish 5 is retried and clashes with 3 and 7, then 7 is
        // evicted and the next attempt adds 5. If 5 clashes only with 3, then 5 itself stays out.
        Key victim = *std::max_element(clash.begin(), clash.end(), [&](const Key& a, const Key& b) {
            return wishes_[a].serial < wishes_[b].serial;
        });
        Wish& broken = wishes_[victim];
        // The flag stays set while a wish is only retried, so a lasting clash is printed once and
        // not on every pass.
        if (!broken.broken) {
            std::string line = "Layout: these required constraints cannot all hold:";
            for (std::size_t i = 0; i < clash.size(); ++i)
                line += (i ? "; " : " ") + describe(clash[i]);
            line += ". Breaking " + describe(victim);
            consoleLine(line);
        }
        broken.broken = true;
        if (victim == key)
            return;
        removeFromSolver(broken);
    }
}

std::string ConstraintEngine::describe(const Key& key) const {
    const Wish& w = wishes_.at(key);
    auto source = w.source.lock();
    // The key is a bare address, so it may be cast and used only while the source is alive.
    if (!source)
        return "(gone)";
    if (key.second == fromConstraint)
        return static_cast<const NSLayoutConstraint*>(key.first)->description();
    const auto* view = static_cast<const UIView*>(key.first);
    // Indexed by ContentWish, so the two orders must match. The empty entry stands for
    // fromConstraint, handled above.
    static const char* const what[] = {
        "", "width <= content width (hugging)", "width >= content width (compression resistance)",
        "height <= content height (hugging)", "height >= content height (compression resistance)"};
    return view->className() + "." + what[key.second];
}

// Measures again each label whose solved width differs from the one last measured. If one was
// measured at 320 and solved at 200, its height wishes now come from 200, and the true result
// makes layout() run addPending again.
bool ConstraintEngine::remeasureWrappingLabels() {
    bool changed = false;
    for (const UIView* view : order_) {
        Placed& p = placed_[view];
        if (!p.constrained || !p.wraps)
            continue;
        CGFloat width = std::max<CGFloat>(0, clean(solver_.value(p.width)));
        if (width == p.wrappedAt)
            continue;
        addContentSize(*view, p, width);
        changed = true;
    }
    return changed;
}

// Runs after the solve. An axis that no constraint sizes keeps the scroll view's own value, and an
// unchanged size is not set again.
void ConstraintEngine::applyContentSizes() {
    for (auto it = contentAreas_.begin(); it != contentAreas_.end();) {
        if (it->second.pass != pass_) {
            solver_.removeVariable(it->second.width);
            solver_.removeVariable(it->second.height);
            it = contentAreas_.erase(it);
            continue;
        }
        // The island holds every view it reads alive while its pass runs.
        auto* scrollView = const_cast<UIScrollView*>(static_cast<const UIScrollView*>(it->first));
        const ContentArea& area = it->second;
        CGSize size = scrollView->contentSize();
        if (area.sizesWidth)
            size.width = std::max<CGFloat>(0, clean(solver_.value(area.width)));
        if (area.sizesHeight)
            size.height = std::max<CGFloat>(0, clean(solver_.value(area.height)));
        if (size != scrollView->contentSize())
            scrollView->setContentSize(size);
        ++it;
    }
}

// Sets frames in tree order, so a superview has its new frame before its subviews get theirs.
// Views that no accepted constraint names are left alone.
void ConstraintEngine::applyFrames() {
    for (const UIView* view : order_) {
        const Placed& p = placed_[view];
        if (!p.constrained)
            continue;
        CGRect frame{clean(solver_.value(p.x)), clean(solver_.value(p.y)),
                     std::max<CGFloat>(0, clean(solver_.value(p.width))),
                     std::max<CGFloat>(0, clean(solver_.value(p.height)))};
        // The island holds every placed view alive while its pass runs.
        const_cast<UIView*>(view)->setFrame(frame);
    }
}

} // namespace platform::layout
