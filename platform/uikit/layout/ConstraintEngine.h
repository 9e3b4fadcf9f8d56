#pragma once

#include "platform/uikit/Geometry.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/layout/SimplexSolver.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class UIView;

namespace platform::layout {

// The constraint layout of one island: a view whose frame is set by code (or that has no
// superview) and the views under it that take their frames from constraints, down to the next
// view whose frame is set by code. Each view placed gets four variables (its frame in its
// superview); views around the island enter as constants. The solver lives across passes and
// hears only what changed: constraints added or removed, new constants (a constraint's own, a
// resized superview, a new safe area, a label's new text), so rotating or editing a label moves
// the solution instead of rebuilding it.
class ConstraintEngine {
public:
    explicit ConstraintEngine(UIView& root);
    ~ConstraintEngine();
    ConstraintEngine(const ConstraintEngine&) = delete;
    ConstraintEngine& operator=(const ConstraintEngine&) = delete;

    // Brings the solver up to date with the island, solves it, and gives every view placed by
    // a constraint its frame. A wrapping label is measured again at its solved width, and the
    // island solved again with its new height, within the same pass.
    void layout();

private:
    struct Placed {
        std::weak_ptr<const UIView> view;
        Variable x, y, width, height;
        std::uint64_t pass = 0;   // the last pass that found it in the island
        bool constrained = false; // named by a constraint in this pass
        // The intrinsic size as last measured, and the view's generation then.
        std::optional<std::uint64_t> generation;
        CGSize intrinsic;
        bool wraps = false;
        CGFloat wrappedAt = -1; // the width a wrapping label was last measured at, and its size
        CGSize wrappedSize;
        std::optional<CGSize> unwrapped; // measured at no width limit
    };
    struct Wish {
        std::weak_ptr<const void> source;
        Expression expression; // normalised
        Constraint::Relation relation = Constraint::Relation::equal;
        double strength = 0;
        std::optional<SimplexSolver::Handle> handle; // none while broken or waiting
        std::uint64_t serial = 0;                    // the order wishes came in: the latest breaks first
        std::uint64_t pass = 0;
        bool broken = false; // left out for a conflict, which the console has shown
    };
    // A scroll view's content area, for the constraints between it and what it holds: as with
    // the platform's content layout guide, the edges they pin size its content.
    struct ContentArea {
        Variable width, height;
        std::uint64_t pass = 0;
        bool sizesWidth = false;
        bool sizesHeight = false;
    };
    // A wish's source (a constraint, or a view for its content size) and which of its wishes.
    using Key = std::pair<const void*, int>;

    void collectPlaced(const UIView& view);
    void collectConstraints();
    void consider(const std::shared_ptr<NSLayoutConstraint>& constraint);
    // Before the solve, or once a wrapping label's width is solved.
    void addContentSize(const UIView& view, Placed& placed, std::optional<CGFloat> solvedWidth = {});
    std::optional<Expression> attribute(const UIView& item, NSLayoutConstraint::Attribute attribute,
                                        bool safeArea, const UIView& ancestor) const;
    Placed* placed(const UIView* view);
    void upsert(const Key& key, std::weak_ptr<const void> source, Expression expression,
                Constraint::Relation relation, double strength);
    void addPending();
    void add(const Key& key);
    void removeFromSolver(Wish& wish);
    void sweep();
    bool remeasureWrappingLabels();
    void applyFrames();
    void applyContentSizes();
    std::string describe(const Key& key) const;

    UIView& root_;
    SimplexSolver solver_;
    std::unordered_map<const UIView*, Placed> placed_;
    // Filled in while the constraints are read, which is why it may change in attribute().
    mutable std::unordered_map<const UIView*, ContentArea> contentAreas_;
    std::vector<const UIView*> order_; // the placed views in tree order
    std::map<Key, Wish> wishes_;
    std::unordered_map<SimplexSolver::Handle, Key> byHandle_;
    std::vector<std::pair<std::uint64_t, Key>> pending_; // to add, with their serials
    std::uint64_t pass_ = 0;
    bool relaxed_ = false; // a wish left the solver or moved: broken ones may fit again
};

} // namespace platform::layout
