#pragma once

#include "platform/uikit/CALayer.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UIViewAnimationOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::layout {
class ConstraintEngine;
}

enum class UILayoutConstraintAxis { horizontal, vertical };

enum class UIViewContentMode {
    scaleToFill,
    scaleAspectFit,
    scaleAspectFill,
    redraw,
    center,
    top,
    bottom,
    left,
    right,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
};

// A rectangle of the view tree. A view owns its subviews and its gesture recognisers; its
// superview and window are weak. Frame, alpha, transform and background colour are
// animatable: inside UIView::animate the model value changes at once while the
// presentation value (what the renderer draws) moves over time on the run loop's clock.
class UIView : public UIResponder {
    ZB_OBJECT(UIView)
public:
    UIView();
    explicit UIView(const CGRect& frame);
    ~UIView() override;

    // Geometry. The frame is in the superview's coordinates and ignores the transform, as
    // the bounds and center are the untransformed values.
    CGRect frame() const { return frame_; }
    virtual void setFrame(const CGRect& frame);
    CGRect bounds() const;
    void setBounds(const CGRect& bounds);
    CGPoint center() const { return {frame_.midX(), frame_.midY()}; }
    void setCenter(CGPoint center);
    const CGAffineTransform& transform() const { return transform_; }
    void setTransform(const CGAffineTransform& transform);

    // Appearance.
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    CGFloat alpha() const { return alpha_; }
    void setAlpha(CGFloat alpha);
    const std::shared_ptr<UIColor>& backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(std::shared_ptr<UIColor> color);
    // Inherited from the superview when not set on the view itself.
    std::shared_ptr<UIColor> tintColor() const;
    virtual void setTintColor(std::shared_ptr<UIColor> color);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    CALayer& layer() { return layer_; }
    const CALayer& layer() const { return layer_; }

    // Identity and interaction.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // This view when its tag matches, else the first match among its descendants, depth first.
    std::shared_ptr<UIView> viewWithTag(int tag);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

    // The tree. Adding a view that has another superview moves it.
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    std::shared_ptr<UIView> superview() const { return superview_.lock(); }
    // The window at the root of the tree; empty while the view is not in a window.
    std::shared_ptr<UIWindow> window() const;
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview(const std::shared_ptr<UIView>& view, std::size_t index);
    void insertSubview(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& belowSubview);
    void insertSubviewAbove(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& aboveSubview);
    void bringSubviewToFront(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();
    bool isDescendant(const UIView& ancestor) const;

    // Tree hooks for subclasses.
    virtual void willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(const std::shared_ptr<UIWindow>& newWindow) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(const std::shared_ptr<UIView>& subview) {}
    virtual void willRemoveSubview(const std::shared_ptr<UIView>& subview) {}

    // Coordinates between views of one tree (a null view: the window).
    CGPoint convertPoint(CGPoint point, const UIView* toView) const;
    CGPoint convertPointFrom(CGPoint point, const UIView* fromView) const;
    CGRect convertRect(const CGRect& rect, const UIView* toView) const;
    CGRect convertRectFrom(const CGRect& rect, const UIView* fromView) const;

    // Hit testing: hidden views, views with alpha below 0.01 and views that take no user
    // interaction (with their subtrees) take no touches. Later subviews are on top.
    virtual std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event);
    virtual bool pointInside(CGPoint point, UIEvent* event) const;

    // Gesture recognisers, owned by the view.
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);

    // Layout: layoutIfNeeded lays this view and its subtree out when marked. The layout
    // engine (constraints) runs before layoutSubviews.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    virtual void layoutSubviews();
    using LayoutEngine = std::function<void(UIView& view)>;
    static void setLayoutEngine(LayoutEngine engine);
    virtual CGSize sizeThatFits(CGSize size) const { return frame_.size; }
    void sizeToFit();
    static constexpr CGFloat noIntrinsicMetric = -1;
    virtual CGSize intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }
    // Subclasses call this when what decides their intrinsic size changes (text, font, image);
    // the constraint layout measures the view again at its next pass. A frame-placed view
    // tells its superview too, whose own size may follow from it (a button's title label).
    void invalidateIntrinsicContentSize();
    std::uint64_t intrinsicContentSizeGeneration() const { return intrinsicGeneration_; }
    // How much the view resists growing past (hugging) and shrinking below (compression
    // resistance) its intrinsic size on each axis, as layout priorities.
    float contentHuggingPriority(UILayoutConstraintAxis axis) const;
    void setContentHuggingPriority(float priority, UILayoutConstraintAxis axis);
    float contentCompressionResistancePriority(UILayoutConstraintAxis axis) const;
    void setContentCompressionResistancePriority(float priority, UILayoutConstraintAxis axis);
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizing_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool value);
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const { return constraints_; }
    void addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    // Marks this view for layout, and the view whose constraint layout places it (the nearest
    // ancestor that does not take its frame from constraints), so that the constraints are
    // solved again at the next pass.
    void setNeedsUpdateConstraints();
    // The margins that the margin attributes of constraints keep inside the safe area: 8 points
    // on every side, or the system's side margins for a screen's root view, unless set.
    UIEdgeInsets layoutMargins() const;
    void setLayoutMargins(const UIEdgeInsets& margins);
    // The safe area of the window's device (status bar, notch, home indicator) and of the bars
    // that containers lay over this view (see barInsets).
    UIEdgeInsets safeAreaInsets() const;
    // The edges of this view, in its own bounds, that a container's bar covers (a navigation
    // bar over the screens it holds): outside the safe area of this view and of every view in it.
    const UIEdgeInsets& barInsets() const { return barInsets_; }
    void setBarInsets(const UIEdgeInsets& insets);

    // Called once after an interface file has built the view and connected its outlets.
    virtual void awakeFromNib() {}

    // Drawing: the renderer reads the flags and clears them once it has drawn. Every visual
    // change marks its view; the screen flag tells whether anything at all needs a new frame.
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    void clearNeedsDisplay() { needsDisplay_ = false; }
    static bool screenNeedsRedraw();
    static void markScreenDrawn();
    // Something changed that no single view owns (an animation ended, the status bar).
    static void markScreenNeedsRedraw();

    // Presentation values, what is on screen at this moment of an animation (the model values
    // when nothing animates).
    CGRect presentationFrame() const;
    CGFloat presentationAlpha() const;
    CGAffineTransform presentationTransform() const;
    std::shared_ptr<UIColor> presentationBackgroundColor() const;
    // During a cross-dissolve transition of this view: its progress from 0 to 1, and a number
    // that changes with every new transition (the renderer keeps its last image of the view,
    // taken when the number changed, and fades it out over the new contents).
    std::optional<double> crossDissolveProgress() const;
    std::uint64_t crossDissolveGeneration() const { return crossDissolveGeneration_; }

    // Animations, timed by the run loop's clock. The completion receives true when the
    // animation ran to its end, false when it was removed before. With animations disabled,
    // or a zero duration, the changes land at once and the completion runs on the next turn
    // of the run loop with true.
    using Animations = std::function<void()>;
    using Completion = std::function<void(bool finished)>;
    static void animate(double duration, Animations animations, Completion completion = {});
    static void animate(double duration, double delay, UIViewAnimationOptions options, Animations animations,
                        Completion completion = {});
    static void transition(const std::shared_ptr<UIView>& view, double duration,
                           UIViewAnimationOptions options, Animations animations, Completion completion = {});
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);
    // True while any animation or transition is under way (the renderer keeps drawing).
    static bool isAnimating();

    // The view controller whose root view this is; its next responder.
    std::shared_ptr<UIViewController> owningViewController() const { return owner_.lock(); }
    void setOwningViewController(const std::shared_ptr<UIViewController>& controller);
    std::shared_ptr<UIResponder> nextResponder() const override;

private:
    friend class UIViewAnimator;
    friend class ConstraintSolver;
    void willMoveSubtreeToWindow(const std::shared_ptr<UIWindow>& newWindow);
    void detachChild(const UIView& child);
    void insertAt(const std::shared_ptr<UIView>& view, std::size_t index);

    CGRect frame_;
    CGPoint boundsOrigin_;
    CGAffineTransform transform_;
    bool hidden_ = false;
    CGFloat alpha_ = 1;
    std::shared_ptr<UIColor> backgroundColor_;
    std::shared_ptr<UIColor> tintColor_;
    bool opaque_ = true;
    UIViewContentMode contentMode_ = UIViewContentMode::scaleToFill;
    bool clipsToBounds_ = false;
    CALayer layer_;
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::weak_ptr<UIView> superview_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
    bool needsLayout_ = true;
    bool translatesAutoresizing_ = true;
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
    bool needsDisplay_ = true;
    std::uint64_t crossDissolveGeneration_ = 0;
    std::weak_ptr<UIViewController> owner_;
    UIEdgeInsets barInsets_;
    std::uint64_t intrinsicGeneration_ = 0;
    float hugging_[2] = {250, 250};
    float compressionResistance_[2] = {750, 750};
    std::optional<UIEdgeInsets> layoutMargins_;
    std::shared_ptr<platform::layout::ConstraintEngine> constraintEngine_;
};
