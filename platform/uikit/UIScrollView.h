#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/ScrollPhysics.h"
#include "platform/uikit/UIView.h"

#include <deque>
#include <functional>
#include <optional>

class UIScrollView;
class ScrollViewPanGestureRecognizer;

class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView& scrollView) {}
    virtual void scrollViewWillBeginDragging(UIScrollView& scrollView) {}
    virtual void scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate) {}
    virtual void scrollViewWillBeginDecelerating(UIScrollView& scrollView) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView& scrollView) {}
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) {}
};

// A view whose bounds origin is its content offset, scrolled as on a phone: a drag moves the
// content with the finger (rubber-banding past the edges where it may bounce), and once the
// finger lifts the content decelerates, bounces off an edge or springs back to it; the wheel
// glides by its steps. Scroll indicators show while it moves and fade once it rests. Every
// motion runs on the run loop's clock, one step a frame, and nothing is scheduled at rest.
class UIScrollView : public UIView {
    ZB_OBJECT(UIScrollView)
public:
    UIScrollView();
    explicit UIScrollView(const CGRect& frame);
    ~UIScrollView() override;

    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size);
    CGPoint contentOffset() const { return bounds().origin; }
    // Stops whatever moves the content and puts it there (within no limits).
    void setContentOffset(CGPoint offset);
    // Animated: the content eases there in `contentOffsetAnimationDuration`, then the delegate
    // hears scrollViewDidEndScrollingAnimation.
    void setContentOffset(CGPoint offset, bool animated);
    static constexpr double contentOffsetAnimationDuration = 0.3;
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(UIEdgeInsets inset);
    // What a container's bars cover of the view, which the content keeps clear of at rest as it
    // does of its own inset (a navigation bar that the view reaches under).
    UIEdgeInsets barContentInset() const { return barContentInset_; }
    void setBarContentInset(UIEdgeInsets inset);
    // The content inset plus the bars' inset: what the offsets at rest keep clear of.
    UIEdgeInsets adjustedContentInset() const;
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    // Whether dragging past an edge rubber-bands even when the content fits (with bounces on).
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }

    std::shared_ptr<UIScrollViewDelegate> scrollDelegate() const { return scrollDelegate_.lock(); }
    void setScrollDelegate(const std::weak_ptr<UIScrollViewDelegate>& delegate) {
        scrollDelegate_ = delegate;
    }
    // The container that lays bars over this view hears of every scroll (after the delegate).
    void setContainerScrollHandler(std::function<void(UIScrollView&)> handler) {
        containerHandler_ = std::move(handler);
    }

    // The offsets the content can rest at: from -inset to content + inset - bounds.
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;
    // Scrolls at once by `dx`, `dy` points (positive moves the content up and left), kept
    // within the offsets the content can rest at.
    void scrollBy(CGFloat dx, CGFloat dy);
    // A wheel step: the content glides by it, within the offsets it can rest at; steps that
    // come while it glides add up.
    void scrollByWheel(CGFloat dx, CGFloat dy);
    // From a drag's first move (or a touch that stopped moving content) until the finger lifts.
    bool isDragging() const { return dragging_ || caught_; }
    bool isDecelerating() const { return motion_ == Motion::decelerating; }
    // How far a finger moves along an axis before it drags the content: a tap with a trembling
    // finger stays a tap.
    static constexpr CGFloat dragSlop = 8;

    // The indicators as the renderer draws them: their rectangles in the view's bounds
    // (content coordinates), none for an axis that does not scroll or hides them, and the
    // opacity both have now (0 while the content rests).
    std::optional<CGRect> verticalScrollIndicatorFrame() const;
    std::optional<CGRect> horizontalScrollIndicatorFrame() const;
    CGFloat scrollIndicatorAlpha() const { return indicatorAlpha_; }
    // How long the indicators stay after the content comes to rest, then how long they fade.
    static constexpr double indicatorHoldDuration = 0.25;
    static constexpr double indicatorFadeDuration = 0.25;

    void didMoveToSuperview() override;
    void touchesBegan(const UITouchList& touches, UIEvent* event) override;
    void touchesMoved(const UITouchList& touches, UIEvent* event) override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchList& touches, UIEvent* event) override;

protected:
    // After the offset changed (tables and collections bring cells in and out here).
    virtual void didScroll();

private:
    friend class ScrollViewPanGestureRecognizer;
    enum class Motion { none, decelerating, animating, gliding };
    struct Sample {
        double time;
        CGPoint offset; // as the finger has dragged it, before the rubber band
    };

    void moveTo(CGPoint offset);
    bool scrollsVertically() const;
    bool scrollsHorizontally() const;
    bool bouncesVertically() const;
    bool bouncesHorizontally() const;
    // Where a finger that dragged the content to `raw` shows it.
    CGPoint shownOffset(CGPoint raw) const;
    CGPoint rawOffset(CGPoint shown) const;
    CGPoint releaseVelocity(double now) const;
    // A finger's course over the content, in window points: true from touching moving content
    // (which stops it), and from a move that drags it.
    bool trackBegan(CGPoint location, double time);
    bool trackMoved(CGPoint location, double time);
    void beginMotion(Motion motion, platform::scroll::AxisMotion x, platform::scroll::AxisMotion y);
    void stopMotion();
    void step();
    void scheduleStep();
    void release(CGPoint location, double time);
    void showIndicators();
    void restIndicators();

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    UIEdgeInsets barContentInset_;
    bool bounces_ = true;
    bool scrollEnabled_ = true;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    double decelerationRate_ = platform::scroll::normalDecelerationRate;
    std::weak_ptr<UIScrollViewDelegate> scrollDelegate_;
    std::function<void(UIScrollView&)> containerHandler_;

    // Drags that begin on a control in the content, which keeps its touches to itself.
    std::shared_ptr<ScrollViewPanGestureRecognizer> controlDrag_;
    bool tracking_ = false;
    bool dragging_ = false;
    bool caught_ = false;
    CGPoint touchStart_;
    CGPoint rawStart_;
    std::deque<Sample> samples_;

    Motion motion_ = Motion::none;
    platform::scroll::AxisMotion motionX_, motionY_;
    CGPoint animationFrom_, animationTo_;
    double motionStart_ = 0;
    int frame_ = 0;
    RunLoop::TaskId tick_ = 0;

    CGFloat indicatorAlpha_ = 0;
    double fadeStart_ = 0;
    bool fading_ = false;
};
