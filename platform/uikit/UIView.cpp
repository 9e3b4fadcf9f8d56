/*
 * Keeps the view tree and each view's geometry, and turns changes into pending layout and redraw
 * work. Setters store a value and mark the view, which also raises one process-wide dirty flag;
 * layoutIfNeeded later works down the tree. Insertions go through insertAt, which, like
 * removeFromSuperview, notifies the views before and after the move. Points pass between views by
 * way of the root of the tree, and hit testing uses the same step from parent to child. Animatable
 * setters report to the shared animator before storing, and the presentation getters ask it first
 * and fall back to the stored value.
 */
#include "platform/uikit/UIView.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewAnimator.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>

namespace nib = platform::nib;

namespace {
// One flag for every view in the process. It starts true so that the first frame counts as needing
// a draw.
bool screenDirty = true;
void setTreeNeedsLayout(UIView& view);
// Empty until setLayoutEngine is called, and layoutIfNeeded skips it while it is empty.
UIView::LayoutEngine& layoutEngine() {
    static UIView::LayoutEngine engine;
    return engine;
}
} // namespace

// Properties given a second function can be read back by name; the others can only be set.
ZB_REGISTER_CLASS(UIView, UIResponder) {
    c.property(
        "frame", [](UIView& v, const Value& x) { v.setFrame(nib::rectValue(x)); },
        [](const UIView& v) {
            auto f = v.frame();
            return Value(
                Array{Value(f.origin.x), Value(f.origin.y), Value(f.size.width), Value(f.size.height)});
        });
    c.property("backgroundColor",
               [](UIView& v, const Value& x) { v.setBackgroundColor(nib::colorValue(x)); });
    c.property("tintColor", [](UIView& v, const Value& x) { v.setTintColor(nib::colorValue(x)); });
    c.property(
        "alpha", [](UIView& v, const Value& x) { v.setAlpha(nib::numberValue(x)); },
        [](const UIView& v) { return Value(v.alpha()); });
    c.property(
        "isHidden", [](UIView& v, const Value& x) { v.setHidden(nib::boolValue(x)); },
        [](const UIView& v) { return Value(v.isHidden()); });
    c.property(
        "tag", [](UIView& v, const Value& x) { v.setTag(nib::intValue(x)); },
        [](const UIView& v) { return Value(static_cast<std::int64_t>(v.tag())); });
    c.property(
        "isUserInteractionEnabled",
        [](UIView& v, const Value& x) { v.setUserInteractionEnabled(nib::boolValue(x)); },
        [](const UIView& v) { return Value(v.isUserInteractionEnabled()); });
    c.property(
        "clipsToBounds", [](UIView& v, const Value& x) { v.setClipsToBounds(nib::boolValue(x)); },
        [](const UIView& v) { return Value(v.clipsToBounds()); });
    c.property("isOpaque", [](UIView& v, const Value& x) { v.setOpaque(nib::boolValue(x)); });
    c.property("contentMode", [](UIView& v, const Value& x) {
        using M = UIViewContentMode;
        v.setContentMode(nib::enumValue<M>(x, {{"scaleToFill", M::scaleToFill},
                                               {"scaleAspectFit", M::scaleAspectFit},
                                               {"scaleAspectFill", M::scaleAspectFill},
                                               {"redraw", M::redraw},
                                               {"center", M::center},
                                               {"top", M::top},
                                               {"bottom", M::bottom},
                                               {"left", M::left},
                                               {"right", M::right},
                                               {"topLeft", M::topLeft},
                                               {"topRight", M::topRight},
                                               {"bottomLeft", M::bottomLeft},
                                               {"bottomRight", M::bottomRight}}));
    });
    c.property("translatesAutoresizingMaskIntoConstraints", [](UIView& v, const Value& x) {
        v.setTranslatesAutoresizingMaskIntoConstraints(nib::boolValue(x));
    });
    using Axis = UILayoutConstraintAxis;
    // Priorities are held per axis while a named property carries one value, so each axis gets a
    // name of its own.
    c.property("horizontalContentHuggingPriority", [](UIView& v, const Value& x) {
        v.setContentHuggingPriority(static_cast<float>(nib::numberValue(x)), Axis::horizontal);
    });
    c.property("verticalContentHuggingPriority", [](UIView& v, const Value& x) {
        v.setContentHuggingPriority(static_cast<float>(nib::numberValue(x)), Axis::vertical);
    });
    c.property("horizontalCompressionResistancePriority", [](UIView& v, const Value& x) {
        v.setContentCompressionResistancePriority(static_cast<float>(nib::numberValue(x)), Axis::horizontal);
    });
    c.property("verticalCompressionResistancePriority", [](UIView& v, const Value& x) {
        v.setContentCompressionResistancePriority(static_cast<float>(nib::numberValue(x)), Axis::vertical);
    });
}

UIView::UIView()
    : layer_(*this) {}

UIView::UIView(const CGRect& frame)
    : frame_(frame)
    , layer_(*this) {}

// Subviews and recognisers are shared and may outlive this view, so their links to it are cut. The
// animator is told by address, because no new shared pointer to the view can be made once its
// destructor runs.
UIView::~UIView() {
    for (auto& sub : subviews_)
        sub->superview_.reset();
    for (auto& recognizer : recognizers_)
        recognizer->setView(nullptr);
    UIViewAnimator::shared().viewDestroyed(this);
}

// Geometry.

void UIView::setFrame(const CGRect& frame) {
    if (frame == frame_)
        return;
    // Reported while frame_ still holds the old value, so the animator can read where the change
    // starts.
    UIViewAnimator::shared().willChange(*this, UIViewAnimator::Property::frame);
    // Subview frames are relative to this view, so a mere move needs no layout. Going from (0, 0,
    // 100, 40) to (10, 0, 100, 40) only redraws.
    bool resized = frame.size != frame_.size;
    frame_ = frame;
    if (resized)
        setNeedsLayout();
    // The superview shows through where the view used to be, so it redraws too.
    if (auto sup = superview())
        sup->setNeedsDisplay();
    setNeedsDisplay();
}

// Only the origin is stored; the size is always the frame's, so the two can't drift apart.
CGRect UIView::bounds() const {
    return {boundsOrigin_, frame_.size};
}

// Resizes about the center. A frame of (10, 10, 100, 50) has its center at (60, 35), so a bounds
// size of 60 by 30 gives the frame (30, 20, 60, 30). A new origin shifts the content without
// moving the view, and needs a layout even if the size stays.
void UIView::setBounds(const CGRect& bounds) {
    CGPoint c = center();
    if (bounds.origin != boundsOrigin_) {
        boundsOrigin_ = bounds.origin;
        setNeedsLayout();
        setNeedsDisplay();
    }
    setFrame(
        {c.x - bounds.size.width / 2, c.y - bounds.size.height / 2, bounds.size.width, bounds.size.height});
}

// Goes through setFrame, so the animator hears of it as a frame change and an equal position does
// nothing.
void UIView::setCenter(CGPoint center) {
    setFrame({center.x - frame_.size.width / 2, center.y - frame_.size.height / 2, frame_.size.width,
              frame_.size.height});
}

// The frame is left as it was, and no layout follows: the transform only affects drawing and point
// conversion.
void UIView::setTransform(const CGAffineTransform& transform) {
    if (transform == transform_)
        return;
    UIViewAnimator::shared().willChange(*this, UIViewAnimator::Property::transform);
    transform_ = transform;
    setNeedsDisplay();
}

// Appearance.

void UIView::setHidden(bool hidden) {
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    setNeedsDisplay();
}

void UIView::setAlpha(CGFloat alpha) {
    // Clamped before the comparison, so setting 1.5 on an opaque view counts as no change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_)
        return;
    UIViewAnimator::shared().willChange(*this, UIViewAnimator::Property::alpha);
    alpha_ = alpha;
    setNeedsDisplay();
}

// Unlike frame and alpha, the color isn't compared first, so setting the same one again still
// reports and redraws.
void UIView::setBackgroundColor(std::shared_ptr<UIColor> color) {
    UIViewAnimator::shared().willChange(*this, UIViewAnimator::Property::backgroundColor);
    backgroundColor_ = std::move(color);
    setNeedsDisplay();
}

// The nearest color set on the view or an ancestor wins, and system blue stands in if none has
// one. Views therefore inherit a tint without storing it.
std::shared_ptr<UIColor> UIView::tintColor() const {
    for (const UIView* v = this; v; v = v->superview_.lock().get())
        if (v->tintColor_)
            return v->tintColor_;
    return UIColor::systemBlue();
}

void UIView::setTintColor(std::shared_ptr<UIColor> color) {
    tintColor_ = std::move(color);
    setNeedsDisplay();
}

void UIView::setContentMode(UIViewContentMode mode) {
    contentMode_ = mode;
    setNeedsDisplay();
}

void UIView::setClipsToBounds(bool clips) {
    clipsToBounds_ = clips;
    setNeedsDisplay();
}

// Searches depth first, starting with the view itself, so with duplicate tags a match deep in an
// earlier subview comes before a later sibling.
std::shared_ptr<UIView> UIView::viewWithTag(int tag) {
    if (tag_ == tag)
        return sharedAs<UIView>();
    for (auto& sub : subviews_)
        if (auto found = sub->viewWithTag(tag))
            return found;
    return nullptr;
}

// The tree.

std::shared_ptr<UIWindow> UIView::window() const {
    // Only a window at the very top of the tree counts; a tree with any other root is in no window
    // and gives null.
    const UIView* top = this;
    while (auto sup = top->superview_.lock())
        top = sup.get();
    if (auto* window = dynamic_cast<const UIWindow*>(top))
        return std::const_pointer_cast<UIWindow>(
            std::static_pointer_cast<const UIWindow>(window->shared_from_this()));
    return nullptr;
}

// A parent hears before its children; a view leaving every window stops being first responder.
void UIView::willMoveSubtreeToWindow(const std::shared_ptr<UIWindow>& newWindow) {
    // Resigning comes before the tree changes, so whoever hears that editing ended still finds the
    // view in its window.
    if (!newWindow && isFirstResponder())
        resignFirstResponder();
    willMoveToWindow(newWindow);
    // Iterates over a copy, because an overridden hook may add or remove subviews.
    for (auto& sub : std::vector(subviews_))
        sub->willMoveSubtreeToWindow(newWindow);
}

namespace {
void notifyDidMoveToWindow(UIView& view) {
    view.didMoveToWindow();
    for (auto& sub : std::vector(view.subviews()))
        notifyDidMoveToWindow(*sub);
}
} // namespace

// Only drops the list entry. The caller sends the notifications and resets or replaces the child's
// superview link.
void UIView::detachChild(const UIView& child) {
    auto it =
        std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == &child; });
    if (it != subviews_.end())
        subviews_.erase(it);
}

// Null, the view itself and its own ancestors are refused, since any of the last two would close
// the tree into a loop. An index past the end means the front.
void UIView::insertAt(const std::shared_ptr<UIView>& view, std::size_t index) {
    if (!view || view.get() == this || isDescendant(*view))
        return;
    auto self = sharedAs<UIView>();
    auto oldSuper = view->superview();
    // A view already here is only reordered, so no move notifications are sent.
    if (oldSuper.get() == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        std::size_t at = static_cast<std::size_t>(it - subviews_.begin());
        subviews_.erase(it);
        // Erasing shifts later entries down by one. In [A, B, C], moving A to index 2 becomes
        // index 1 after the erase and gives [B, A, C].
        if (index > at)
            --index;
        subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
        setNeedsDisplay();
        return;
    }
    // Both windows are read before anything moves; afterwards the old one could no longer be found
    // through the tree.
    auto oldWindow = view->window();
    auto newWindow = window();
    view->willMoveToSuperview(self);
    if (oldWindow != newWindow)
        view->willMoveSubtreeToWindow(newWindow);
    if (oldSuper) {
        oldSuper->willRemoveSubview(view);
        oldSuper->detachChild(*view);
        oldSuper->setNeedsLayout();
        oldSuper->setNeedsDisplay();
    }
    // The superview link still points at the old parent, so this marks the ancestors being left.
    // The call after the new link is set marks those being joined.
    if (oldSuper)
        view->setNeedsUpdateConstraints();
    // The index is limited again here because the hooks above may have changed the list.
    subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
    view->superview_ = self;
    view->setNeedsUpdateConstraints();
    // The did-move hooks run once the list and the link agree, so overrides can use superview()
    // and window().
    view->didMoveToSuperview();
    if (oldWindow != newWindow)
        notifyDidMoveToWindow(*view);
    didAddSubview(view);
    setNeedsLayout();
    setNeedsDisplay();
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    insertAt(view, subviews_.size());
}

void UIView::insertSubview(const std::shared_ptr<UIView>& view, std::size_t index) {
    insertAt(view, index);
}

// Places the view at the sibling's index, directly behind it. If the sibling isn't a subview here,
// the view goes to the front.
void UIView::insertSubview(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& belowSubview) {
    auto it = std::find(subviews_.begin(), subviews_.end(), belowSubview);
    insertAt(view,
             it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()));
}

// Later entries are in front, so one past the sibling is directly above it: in [A, B], above A
// gives [A, X, B]. An unknown sibling again means the front.
void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view,
                                const std::shared_ptr<UIView>& aboveSubview) {
    auto it = std::find(subviews_.begin(), subviews_.end(), aboveSubview);
    insertAt(view,
             it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

// Views that belong to another parent are ignored, so this can't move one between parents.
void UIView::bringSubviewToFront(const std::shared_ptr<UIView>& view) {
    if (view && view->superview().get() == this)
        insertAt(view, subviews_.size());
}

void UIView::removeFromSuperview() {
    auto sup = superview();
    if (!sup)
        return;
    auto self = sharedAs<UIView>(); // the superview may hold the only reference
    auto oldWindow = window();
    // Has to run while the superview link is intact, since it climbs that link to mark the
    // ancestors whose layout depended on this view.
    setNeedsUpdateConstraints();
    willMoveToSuperview(nullptr);
    if (oldWindow)
        willMoveSubtreeToWindow(nullptr);
    // The superview hears while the view is still its child. The link goes only afterwards, so the
    // did-move hooks find neither superview nor window.
    sup->willRemoveSubview(self);
    sup->detachChild(*this);
    superview_.reset();
    didMoveToSuperview();
    if (oldWindow)
        notifyDidMoveToWindow(*this);
    sup->setNeedsLayout();
    sup->setNeedsDisplay();
}

// A view counts as its own descendant, so insertAt's test for ancestors also rejects the view
// itself.
bool UIView::isDescendant(const UIView& ancestor) const {
    for (const UIView* v = this; v; v = v->superview_.lock().get())
        if (v == &ancestor)
            return true;
    return false;
}

// Coordinates: a view's transform turns it about its center.

namespace {
// Measures from the middle of the bounds, applies the transform and places the result at the
// center. In an unturned view framed at (10, 20) and sized 100 by 40, the point (0, 0) becomes
// (-50, -20) and, with the center at (60, 40), ends at (10, 20). A moved bounds origin is covered,
// since midX and midY include it.
CGPoint toSuperview(const UIView& v, CGPoint p) {
    CGRect b = v.bounds();
    CGPoint local{p.x - b.midX(), p.y - b.midY()};
    CGPoint turned = v.transform().apply(local);
    CGPoint c = v.center();
    return {c.x + turned.x, c.y + turned.y};
}

// The inverse of toSuperview: it takes off center and translation, then inverts the 2 by 2 part.
// For a scale of 2, det is 4 and an x of 10 gives 2 * 10 / 4 = 5.
CGPoint fromSuperview(const UIView& v, CGPoint p) {
    const CGAffineTransform& t = v.transform();
    CGPoint c = v.center();
    CGFloat x = p.x - c.x - t.tx, y = p.y - c.y - t.ty;
    CGFloat det = t.a * t.d - t.b * t.c;
    CGPoint local;
    if (det == 0)
        local = {1e12, 1e12}; // a view squashed flat contains no point
    else
        local = {(t.d * x - t.c * y) / det, (-t.b * x + t.a * y) / det};
    CGRect b = v.bounds();
    return {local.x + b.midX(), local.y + b.midY()};
}

// Stops below the root, whose own frame and transform are not applied. For a view in a window the
// result is in window coordinates.
CGPoint toRoot(const UIView& v, CGPoint p) {
    for (const UIView* cur = &v; cur; cur = cur->superview().get()) {
        if (!cur->superview())
            break;
        p = toSuperview(*cur, p);
    }
    return p;
}

// The chain is gathered from the view upwards but applied backwards, as each step needs a point in
// the parent's coordinates. The root is left out, to match toRoot.
CGPoint fromRoot(const UIView& v, CGPoint p) {
    std::vector<const UIView*> chain;
    for (const UIView* cur = &v; cur && cur->superview(); cur = cur->superview().get())
        chain.push_back(cur);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = fromSuperview(**it, p);
    return p;
}

// A turned rectangle no longer has level sides, so this gives the smallest upright one around its
// corners. A 100 by 40 rectangle turned by 90 degrees comes out 40 by 100.
CGRect boundingBox(CGPoint a, CGPoint b, CGPoint c, CGPoint d) {
    CGFloat x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    CGFloat y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

// A null target means root coordinates. The two views must share a root, otherwise the numbers
// belong to unrelated trees.
CGPoint UIView::convertPoint(CGPoint point, const UIView* toView) const {
    CGPoint root = toRoot(*this, point);
    return toView ? fromRoot(*toView, root) : root;
}

CGPoint UIView::convertPointFrom(CGPoint point, const UIView* fromView) const {
    CGPoint root = fromView ? toRoot(*fromView, point) : point;
    return fromRoot(*this, root);
}

// All four corners are converted, because after a rotation two opposite ones no longer span the
// whole area.
CGRect UIView::convertRect(const CGRect& r, const UIView* toView) const {
    return boundingBox(convertPoint({r.minX(), r.minY()}, toView), convertPoint({r.maxX(), r.minY()}, toView),
                       convertPoint({r.minX(), r.maxY()}, toView),
                       convertPoint({r.maxX(), r.maxY()}, toView));
}

CGRect UIView::convertRectFrom(const CGRect& r, const UIView* fromView) const {
    return boundingBox(
        convertPointFrom({r.minX(), r.minY()}, fromView), convertPointFrom({r.maxX(), r.minY()}, fromView),
        convertPointFrom({r.minX(), r.maxY()}, fromView), convertPointFrom({r.maxX(), r.maxY()}, fromView));
}

// Hit testing.

std::shared_ptr<UIView> UIView::hitTest(CGPoint point, UIEvent* event) {
    // The point is in this view's coordinates. Failing here also rules out the subviews, so a part
    // of one sticking out of these bounds gets no touches, even if it is drawn.
    if (hidden_ || alpha_ < 0.01 || !userInteractionEnabled_ || !pointInside(point, event))
        return nullptr;
    // Goes from the last subview to the first, so the one in front wins where they overlap.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto sub = *it;
        if (auto hit = sub->hitTest(fromSuperview(*sub, point), event))
            return hit;
    }
    return sharedAs<UIView>();
}

bool UIView::pointInside(CGPoint point, UIEvent*) const {
    return bounds().contains(point);
}

// Gesture recognisers.

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!recognizer || std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end())
        return;
    // A recogniser belongs to one view at a time. The old view must let go first, as its removal
    // sets the recogniser's view to null and would otherwise wipe out the new link.
    if (auto old = recognizer->view())
        old->removeGestureRecognizer(recognizer);
    recognizer->setView(sharedAs<UIView>());
    recognizers_.push_back(recognizer);
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    if (it == recognizers_.end())
        return;
    recognizer->setView(nullptr);
    // Erased last, because the argument may refer to this very list entry.
    recognizers_.erase(it);
}

// Layout.

void UIView::setNeedsLayout() {
    // Marking the view alone is enough, since layoutIfNeeded goes down through unmarked views as
    // well.
    needsLayout_ = true;
    screenDirty = true;
}

void UIView::setLayoutEngine(LayoutEngine engine) {
    layoutEngine() = std::move(engine);
}

void UIView::layoutIfNeeded() {
    auto self = sharedAs<UIView>();
    if (needsLayout_) {
        // Cleared before the work, so a request made by a hook or layoutSubviews stays set for the
        // next pass.
        needsLayout_ = false;
        auto controller = owner_.lock();
        if (controller)
            controller->viewWillLayoutSubviews();
        // The engine runs before layoutSubviews, so an override sees the frames it assigned and
        // has the last word on them.
        if (layoutEngine())
            layoutEngine()(*this);
        layoutSubviews();
        if (controller)
            controller->viewDidLayoutSubviews();
    }
    // Subviews come after their parent because its layout may resize them and so mark them. The
    // copy guards against a layout that changes the list.
    for (auto& sub : std::vector(subviews_))
        sub->layoutIfNeeded();
}

void UIView::layoutSubviews() {}

// The current size is passed as the proposal, and the origin stays put.
void UIView::sizeToFit() {
    setFrame({frame_.origin, sizeThatFits(frame_.size)});
}

void UIView::invalidateIntrinsicContentSize() {
    ++intrinsicGeneration_;
    setNeedsUpdateConstraints();
    if (auto parent = superview()) {
        parent->setNeedsLayout();
        // For a view placed by its frame, setNeedsUpdateConstraints stops at the view itself, so
        // the parent is marked here by hand and its generation raised too.
        if (translatesAutoresizing_) {
            ++parent->intrinsicGeneration_;
            parent->setNeedsUpdateConstraints();
        }
    }
}

float UIView::contentHuggingPriority(UILayoutConstraintAxis axis) const {
    return hugging_[static_cast<int>(axis)];
}

// Priorities are held within 1 to 1000, so 0 is stored as 1 and 1200 as 1000.
void UIView::setContentHuggingPriority(float priority, UILayoutConstraintAxis axis) {
    hugging_[static_cast<int>(axis)] = std::clamp(priority, 1.0f, 1000.0f);
    setNeedsUpdateConstraints();
}

float UIView::contentCompressionResistancePriority(UILayoutConstraintAxis axis) const {
    return compressionResistance_[static_cast<int>(axis)];
}

void UIView::setContentCompressionResistancePriority(float priority, UILayoutConstraintAxis axis) {
    compressionResistance_[static_cast<int>(axis)] = std::clamp(priority, 1.0f, 1000.0f);
    setNeedsUpdateConstraints();
}

// Two calls are needed because the climb to the ancestors reads the flag. Going from false to
// true, only the first call reaches them; going from true to false, only the second does.
void UIView::setTranslatesAutoresizingMaskIntoConstraints(bool value) {
    if (value == translatesAutoresizing_)
        return;
    setNeedsUpdateConstraints(); // the island it leaves, and then the one it joins
    translatesAutoresizing_ = value;
    setNeedsUpdateConstraints();
}

void UIView::setNeedsUpdateConstraints() {
    setNeedsLayout();
    // Climbs as long as the view just left is placed by constraints, since its size may then
    // affect its parent's layout. With a label and its container both set to false inside a root
    // set to true, all three are marked and the climb ends at the root.
    UIView* v = this;
    for (auto parent = superview(); parent && !v->translatesAutoresizing_; parent = parent->superview()) {
        parent->setNeedsLayout();
        v = parent.get();
    }
}

// Margins set explicitly win. Otherwise a controller's own view gets side margins only, 16 points
// below a width of 600 and 20 from there on, and other views get 8 all round.
UIEdgeInsets UIView::layoutMargins() const {
    if (layoutMargins_)
        return *layoutMargins_;
    if (owner_.lock()) {
        CGFloat side = frame_.size.width >= 600 ? 20 : 16;
        return {0, side, 0, side};
    }
    return {8, 8, 8, 8};
}

void UIView::setLayoutMargins(const UIEdgeInsets& margins) {
    layoutMargins_ = margins;
    // The whole subtree is marked, as deeper views may be laid out against these margins.
    setTreeNeedsLayout(*this);
}

// A null or duplicate constraint is not added, though a layout is requested either way.
void UIView::addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    if (constraint && std::find(constraints_.begin(), constraints_.end(), constraint) == constraints_.end())
        constraints_.push_back(constraint);
    setNeedsLayout();
}

void UIView::removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    auto it = std::find(constraints_.begin(), constraints_.end(), constraint);
    if (it != constraints_.end())
        constraints_.erase(it);
    setNeedsLayout();
}

UIEdgeInsets UIView::safeAreaInsets() const {
    auto w = window();
    if (!w)
        return {};
    UIEdgeInsets device = UIScreen::main()->safeAreaInsets();
    CGRect screen = w->bounds();
    // The safe rectangle in window coordinates: the device's, less what bars cover.
    CGFloat top = device.top, left = device.left;
    // From here on the four values are positions in the window, not distances: a window 800 high
    // with a device inset of 34 has its bottom limit at 766.
    CGFloat bottom = screen.height() - device.bottom, right = screen.width() - device.right;
    // The window held above keeps every ancestor alive.
    for (const UIView* v = this; v; v = v->superview().get()) {
        const UIEdgeInsets& bar = v->barInsets_;
        if (bar == UIEdgeInsets{})
            continue;
        CGRect covered = v->convertRect(v->bounds(), nullptr);
        // An inset of zero means no bar on that edge and must be skipped. Otherwise a view
        // starting at y 100 with just a bottom bar would push the top limit down to 100.
        if (bar.top > 0)
            top = std::max(top, covered.minY() + bar.top);
        if (bar.left > 0)
            left = std::max(left, covered.minX() + bar.left);
        if (bar.bottom > 0)
            bottom = std::min(bottom, covered.maxY() - bar.bottom);
        if (bar.right > 0)
            right = std::min(right, covered.maxX() - bar.right);
    }
    // The insets are how far this view reaches beyond the limits. With limits of 91 and 766, a
    // view from y 60 to 760 gets 31 at the top and, as 760 - 766 is negative, 0 at the bottom. The
    // upper clamp keeps an inset from exceeding the view's own size.
    CGRect r = convertRect(bounds(), nullptr);
    UIEdgeInsets in;
    in.top = std::clamp(top - r.minY(), 0.0, r.height());
    in.left = std::clamp(left - r.minX(), 0.0, r.width());
    in.bottom = std::clamp(r.maxY() - bottom, 0.0, r.height());
    in.right = std::clamp(r.maxX() - right, 0.0, r.width());
    return in;
}

namespace {
void setTreeNeedsLayout(UIView& view) {
    view.setNeedsLayout();
    for (auto& sub : view.subviews())
        setTreeNeedsLayout(*sub);
}
} // namespace

void UIView::setBarInsets(const UIEdgeInsets& insets) {
    // An unchanged value returns early, which saves marking the whole subtree for nothing.
    if (insets == barInsets_)
        return;
    barInsets_ = insets;
    // Whatever is laid out against a safe area inside this view moves.
    setTreeNeedsLayout(*this);
}

// Drawing.

void UIView::setNeedsDisplay() {
    needsDisplay_ = true;
    screenDirty = true;
}

bool UIView::screenNeedsRedraw() {
    return screenDirty;
}

// Clears the shared flag and leaves each view's needsDisplay_ alone. A change made after this call
// raises the flag again for the next frame.
void UIView::markScreenDrawn() {
    screenDirty = false;
}

void UIView::markScreenNeedsRedraw() {
    screenDirty = true;
}

// Presentation values.

CGRect UIView::presentationFrame() const {
    // frame_ holds the final value as soon as it is set, even in an animation. What should be on
    // screen at this moment comes from the animator, and from frame_ when it has none.
    return UIViewAnimator::shared().frame(*this).value_or(frame_);
}

CGFloat UIView::presentationAlpha() const {
    return UIViewAnimator::shared().alpha(*this).value_or(alpha_);
}

CGAffineTransform UIView::presentationTransform() const {
    return UIViewAnimator::shared().transform(*this).value_or(transform_);
}

std::shared_ptr<UIColor> UIView::presentationBackgroundColor() const {
    return UIViewAnimator::shared().backgroundColor(*this).value_or(backgroundColor_);
}

// There is no stored value to fall back on, so an empty result is passed on to the caller.
std::optional<double> UIView::crossDissolveProgress() const {
    return UIViewAnimator::shared().crossDissolveProgress(*this);
}

// Animations.

void UIView::animate(double duration, Animations animations, Completion completion) {
    // The short form starts without delay and eases in and out.
    UIViewAnimator::shared().animate(duration, 0, UIViewAnimationOptions::curveEaseInOut, animations,
                                     std::move(completion));
}

void UIView::animate(double duration, double delay, UIViewAnimationOptions options, Animations animations,
                     Completion completion) {
    UIViewAnimator::shared().animate(duration, delay, options, animations, std::move(completion));
}

void UIView::transition(const std::shared_ptr<UIView>& view, double duration, UIViewAnimationOptions options,
                        Animations animations, Completion completion) {
    UIViewAnimator::shared().transition(view, duration, options, animations, std::move(completion));
}

bool UIView::areAnimationsEnabled() {
    return UIViewAnimator::shared().enabled();
}

// All views share one animator, so this switch applies to the whole process and not to a single
// view.
void UIView::setAnimationsEnabled(bool enabled) {
    UIViewAnimator::shared().setEnabled(enabled);
}

bool UIView::isAnimating() {
    return UIViewAnimator::shared().isAnimating();
}

// Responder chain.

void UIView::setOwningViewController(const std::shared_ptr<UIViewController>& controller) {
    // The link affects three things here: the controller's layout hooks around layoutSubviews, the
    // default margins and the responder chain.
    owner_ = controller;
}

// A controller comes between its view and that view's superview. At the top of a tree without a
// controller the result is null, which ends the chain.
std::shared_ptr<UIResponder> UIView::nextResponder() const {
    if (auto controller = owner_.lock())
        return controller;
    return superview();
}
