/*
 * Scrolls by moving the origin of the view's bounds, driven by touches, the wheel or code. During
 * a drag, finger travel gives a raw offset, which shownOffset bends or stops at the edges; the
 * release turns the latest samples into a speed and starts a motion. Motions and the fading of the
 * indicators share one run-loop task, set by scheduleStep and handled by step. Offsets change
 * through moveTo, which tells the delegate and the container handler, and either may start or stop
 * a motion from inside that call.
 */
#include "platform/uikit/UIScrollView.h"

#include "platform/uikit/ScrollViewPanGestureRecognizer.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>
#include <cmath>

// Values go through the setters, so a contentInset set by key also shifts the offset.
ZB_REGISTER_CLASS(UIScrollView, UIView) {
    using namespace platform::nib;
    c.property("contentSize", [](UIScrollView& v, const Value& x) { v.setContentSize(sizeValue(x)); });
    c.property("contentInset", [](UIScrollView& v, const Value& x) { v.setContentInset(insetsValue(x)); });
    c.property("bounces", [](UIScrollView& v, const Value& x) { v.setBounces(boolValue(x)); });
    c.property("isScrollEnabled", [](UIScrollView& v, const Value& x) { v.setScrollEnabled(boolValue(x)); });
    c.property("showsVerticalScrollIndicator",
               [](UIScrollView& v, const Value& x) { v.setShowsVerticalScrollIndicator(boolValue(x)); });
    c.property("showsHorizontalScrollIndicator",
               [](UIScrollView& v, const Value& x) { v.setShowsHorizontalScrollIndicator(boolValue(x)); });
    c.property("alwaysBounceVertical",
               [](UIScrollView& v, const Value& x) { v.setAlwaysBounceVertical(boolValue(x)); });
    c.property("alwaysBounceHorizontal",
               [](UIScrollView& v, const Value& x) { v.setAlwaysBounceHorizontal(boolValue(x)); });
}

namespace {

using platform::scroll::AxisMotion;

// The release velocity is the finger's over its last tenth of a second.
constexpr double velocityWindow = 0.1;
// Moves that arrive bunched together (one pump of the event queue) make no wild flick.
constexpr CGFloat maximumVelocity = 8000;
constexpr double frameInterval = 1.0 / 60;
constexpr CGFloat indicatorThickness = 3;
constexpr CGFloat indicatorMargin = 3;
constexpr CGFloat indicatorMinimumLength = 36;
// An indicator squeezed by content pulled past an edge keeps at least this length.
constexpr CGFloat indicatorSqueezedLength = 7;

// Cubic easing over 0 to 1: 0.25 gives 0.0625, 0.5 gives 0.5 and 0.75 gives 0.9375, so the speed
// rises and falls evenly.
double easeInOut(double p) {
    return p < 0.5 ? 4 * p * p * p : 1 - std::pow(-2 * p + 2, 3) / 2;
}

CGFloat overshoot(CGFloat offset, CGFloat low, CGFloat high) {
    return offset < low ? low - offset : offset > high ? offset - high : 0;
}

// The indicator of one axis, along it: its start and length within [start, end] of the view.
std::optional<std::pair<CGFloat, CGFloat>> indicatorSpan(CGFloat start, CGFloat end, CGFloat visible,
                                                         CGFloat content, CGFloat offset, CGFloat low,
                                                         CGFloat high) {
    const CGFloat track = end - start;
    // Content with nowhere to scroll gets no indicator; this also keeps the division by high - low
    // below from being by zero.
    if (track <= 0 || content <= 0 || high <= low)
        return std::nullopt;
    // The length is the visible share of the content: a track of 594 showing 600 of 1200 points
    // gives 297. The minimum is capped at the track, as clamp needs ordered bounds.
    CGFloat length = std::clamp(track * visible / content, std::min(indicatorMinimumLength, track), track);
    // Each point pulled past an edge takes a point off the length, so 297 pulled by 100 becomes
    // 197. The inner min stops a very short indicator from growing here.
    length = std::max(std::min(indicatorSqueezedLength, length), length - overshoot(offset, low, high));
    // Beyond an edge the fraction stays at 0 or 1, so the indicator shrinks against that end of
    // the track.
    const CGFloat fraction = std::clamp((offset - low) / (high - low), 0.0, 1.0);
    return std::pair{start + fraction * (track - length), length};
}

} // namespace

UIScrollView::UIScrollView() {
    setClipsToBounds(true);
}

UIScrollView::UIScrollView(const CGRect& frame)
    : UIView(frame) {
    setClipsToBounds(true);
}

// The pending task holds a weak reference, so it does not keep the view alive; cancelling takes it
// off the run loop.
UIScrollView::~UIScrollView() {
    if (tick_)
        RunLoop::main().cancel(tick_);
}

void UIScrollView::setContentSize(CGSize size) {
    contentSize_ = size;
    setNeedsLayout();
}

void UIScrollView::moveTo(CGPoint offset) {
    CGRect b = bounds();
    // An unchanged offset sends no scroll notice, which also ends the loop when a handler sets the
    // same offset again.
    if (b.origin == offset)
        return;
    b.origin = offset;
    setBounds(b);
    setNeedsDisplay();
    didScroll();
}

// Jumps without limiting the offset to the scroll range. A running motion has to stop first, or
// its next step would overwrite the new offset. Steps and drags call moveTo directly for that
// reason.
void UIScrollView::setContentOffset(CGPoint offset) {
    if (motion_ != Motion::none)
        stopMotion();
    moveTo(offset);
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
    if (!animated || !UIView::areAnimationsEnabled()) {
        setContentOffset(offset);
        return;
    }
    // While a motion runs, the present offset is still a valid target, because the motion would
    // otherwise carry the content away from it.
    if (offset == contentOffset() && motion_ == Motion::none)
        return;
    // Starting from the present offset lets a new animation take over from an unfinished one
    // without a jump.
    animationFrom_ = contentOffset();
    animationTo_ = offset;
    beginMotion(Motion::animating, {}, {});
}

void UIScrollView::setContentInset(UIEdgeInsets inset) {
    // The resting offset follows the top and left insets, as on the platform.
    CGPoint offset = contentOffset();
    // Content at rest stays at rest: when the top inset grows from 0 to 20, an offset of 0 becomes
    // -20. The new inset is stored before the offset moves, so the scroll handlers already see the
    // new range.
    offset.x += contentInset_.left - inset.left;
    offset.y += contentInset_.top - inset.top;
    contentInset_ = inset;
    setContentOffset(offset);
    setNeedsLayout();
}

void UIScrollView::setBarContentInset(UIEdgeInsets inset) {
    // Setting the offset stops any motion, so a repeated call with the same inset must leave early
    // to let a scroll run on.
    if (inset == barContentInset_)
        return;
    CGPoint offset = contentOffset();
    offset.x += barContentInset_.left - inset.left;
    offset.y += barContentInset_.top - inset.top;
    barContentInset_ = inset;
    setContentOffset(offset);
    setNeedsLayout();
}

UIEdgeInsets UIScrollView::adjustedContentInset() const {
    return {contentInset_.top + barContentInset_.top, contentInset_.left + barContentInset_.left,
            contentInset_.bottom + barContentInset_.bottom, contentInset_.right + barContentInset_.right};
}

void UIScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    if (!enabled) {
        // Forgetting the touch makes its later moves and its release do nothing.
        tracking_ = dragging_ = caught_ = false;
        if (motion_ != Motion::none)
            stopMotion();
    }
}

CGPoint UIScrollView::minimumContentOffset() const {
    const UIEdgeInsets in = adjustedContentInset();
    return {-in.left, -in.top};
}

CGPoint UIScrollView::maximumContentOffset() const {
    const UIEdgeInsets in = adjustedContentInset();
    CGSize size = bounds().size;
    CGPoint low = minimumContentOffset();
    // The maximum never falls below the minimum, so clamping to the range is valid. With no top
    // inset, a bottom inset of 34 and a view 600 high, content of 1000 ends at 434, while content
    // of 300 has 0 as its one resting offset.
    return {std::max(low.x, contentSize_.width + in.right - size.width),
            std::max(low.y, contentSize_.height + in.bottom - size.height)};
}

bool UIScrollView::scrollsVertically() const {
    return maximumContentOffset().y > minimumContentOffset().y;
}

bool UIScrollView::scrollsHorizontally() const {
    return maximumContentOffset().x > minimumContentOffset().x;
}

// Content that fits the view bounces just when alwaysBounceVertical_ asks for it.
bool UIScrollView::bouncesVertically() const {
    return bounces_ && (alwaysBounceVertical_ || scrollsVertically());
}

bool UIScrollView::bouncesHorizontally() const {
    return bounces_ && (alwaysBounceHorizontal_ || scrollsHorizontally());
}

void UIScrollView::scrollBy(CGFloat dx, CGFloat dy) {
    if (!scrollEnabled_)
        return;
    CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    CGPoint offset = contentOffset();
    // Limited to the range, so this path never overscrolls, and it moves at once without a glide.
    offset.x = std::clamp(offset.x + dx, low.x, high.x);
    offset.y = std::clamp(offset.y + dy, low.y, high.y);
    setContentOffset(offset);
}

void UIScrollView::scrollByWheel(CGFloat dx, CGFloat dy) {
    if (!scrollEnabled_ || tracking_)
        return;
    const CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    const CGPoint now = contentOffset();
    CGPoint base = now;
    // Wheel steps during a glide add to where it would end, not to where it is now. Two steps of
    // 50 from 0 therefore aim at 100, however far the first has come.
    if (motion_ == Motion::gliding)
        base = {motionX_.restingPosition(), motionY_.restingPosition()};
    const CGPoint target{std::clamp(base.x + dx, low.x, high.x), std::clamp(base.y + dy, low.y, high.y)};
    // With a motion running, a target equal to the present offset still needs a new glide to
    // replace it.
    if (target == now && motion_ == Motion::none)
        return;
    beginMotion(Motion::gliding, AxisMotion::glide(now.x, target.x), AxisMotion::glide(now.y, target.y));
}

CGPoint UIScrollView::shownOffset(CGPoint raw) const {
    const CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    auto axis = [](CGFloat value, CGFloat lo, CGFloat hi, bool bounces, CGFloat dimension) {
        if (value >= lo && value <= hi)
            return value;
        const CGFloat edge = value < lo ? lo : hi;
        // An axis that bounces follows the finger with growing resistance past its edge; one that
        // does not stays at the edge.
        return bounces ? edge + platform::scroll::rubberBand(value - edge, dimension) : edge;
    };
    return {axis(raw.x, low.x, high.x, bouncesHorizontally(), bounds().width()),
            axis(raw.y, low.y, high.y, bouncesVertically(), bounds().height())};
}

// Undoes the rubber band of shownOffset. A touch that catches overscrolled content starts from the
// raw offset, so the first move continues from what is on screen instead of jumping.
CGPoint UIScrollView::rawOffset(CGPoint shown) const {
    const CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    auto axis = [](CGFloat value, CGFloat lo, CGFloat hi, CGFloat dimension) {
        if (value >= lo && value <= hi)
            return value;
        const CGFloat edge = value < lo ? lo : hi;
        return edge + platform::scroll::rubberBandInverse(value - edge, dimension);
    };
    return {axis(shown.x, low.x, high.x, bounds().width()), axis(shown.y, low.y, high.y, bounds().height())};
}

void UIScrollView::didScroll() {
    if (auto d = scrollDelegate())
        d->scrollViewDidScroll(*this);
    if (containerHandler_)
        containerHandler_(*this);
}

// Touches.

void UIScrollView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    // Created once and kept, so moving the view to another superview adds no second recognizer.
    if (!controlDrag_) {
        controlDrag_ = std::make_shared<ScrollViewPanGestureRecognizer>();
        addGestureRecognizer(controlDrag_);
    }
}

// One touch of the list drives the scroll. Its location is taken in window coordinates, which stay
// put while the content moves under the finger.
void UIScrollView::touchesBegan(const UITouchList& touches, UIEvent*) {
    if (!touches.empty())
        trackBegan(touches.front()->location(nullptr), touches.front()->timestamp());
}

void UIScrollView::touchesMoved(const UITouchList& touches, UIEvent*) {
    if (!touches.empty())
        trackMoved(touches.front()->location(nullptr), touches.front()->timestamp());
}

void UIScrollView::touchesEnded(const UITouchList& touches, UIEvent*) {
    if (!touches.empty())
        release(touches.front()->location(nullptr), touches.front()->timestamp());
}

// A cancelled touch ends like a lifted one, so overscrolled content still springs back.
void UIScrollView::touchesCancelled(const UITouchList& touches, UIEvent*) {
    if (!touches.empty())
        release(touches.front()->location(nullptr), touches.front()->timestamp());
}

bool UIScrollView::trackBegan(CGPoint location, double time) {
    tracking_ = true;
    dragging_ = false;
    // A touch on moving content stops it where it is, and is no tap.
    caught_ = motion_ != Motion::none;
    // Stopped before the start offset is read, so the drag begins from the place where the content
    // was caught.
    if (caught_)
        stopMotion();
    touchStart_ = location;
    rawStart_ = rawOffset(contentOffset());
    samples_ = {{time, rawStart_}};
    return caught_;
}

bool UIScrollView::trackMoved(CGPoint location, double time) {
    if (!tracking_ || !scrollEnabled_)
        return false;
    // The content follows the finger, so the offset runs against it: from a raw start of 100, a
    // finger going from 500 up to 460 gives 140.
    const CGPoint raw{rawStart_.x + touchStart_.x - location.x, rawStart_.y + touchStart_.y - location.y};
    samples_.push_back({time, raw});
    // Drops the oldest sample once the next one is outside the velocity window too, keeping at
    // least two.
    while (samples_.size() > 2 && samples_[1].time < time - velocityWindow)
        samples_.pop_front();
    // Movement below the slop on both axes may still be a tap. Its samples are kept, and once the
    // drag starts the offset includes the whole travel since the touch began.
    if (!dragging_ && std::abs(location.x - touchStart_.x) < dragSlop &&
        std::abs(location.y - touchStart_.y) < dragSlop)
        return false;
    // Keeps the view alive if a handler called below lets go of its last owner.
    auto self = shared_from_this();
    if (!dragging_) {
        dragging_ = true;
        showIndicators();
        if (auto d = scrollDelegate())
            d->scrollViewWillBeginDragging(*this);
    }
    moveTo(shownOffset(raw));
    return true;
}

// Needs at least one sample, which release adds just before the call. Samples hold raw offsets, so
// the rubber band does not slow the measured speed.
CGPoint UIScrollView::releaseVelocity(double now) const {
    const Sample* first = nullptr;
    for (const auto& s : samples_)
        if (s.time >= now - velocityWindow - 1e-9) {
            first = &s;
            break;
        }
    const Sample& last = samples_.back();
    // A finger that rested before lifting leaves just the release sample in the window, which
    // gives no speed. Otherwise 40 points in 0.05 seconds give 800 points a second.
    if (!first || last.time - first->time < 1e-3)
        return {};
    const double dt = last.time - first->time;
    auto axis = [dt](CGFloat distance) {
        return std::clamp(distance / dt, -maximumVelocity, maximumVelocity);
    };
    return {axis(last.offset.x - first->offset.x), axis(last.offset.y - first->offset.y)};
}

void UIScrollView::release(CGPoint location, double time) {
    // The touch was never tracked here, or scrolling was disabled during it.
    if (!tracking_)
        return;
    auto self = shared_from_this();
    tracking_ = false;
    caught_ = false;
    const bool dragged = dragging_;
    dragging_ = false;
    const CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    const CGPoint offset = contentOffset();
    CGPoint velocity;
    if (dragged) {
        samples_.push_back(
            {time, {rawStart_.x + touchStart_.x - location.x, rawStart_.y + touchStart_.y - location.y}});
        velocity = releaseVelocity(time);
        // An axis that can neither scroll nor bounce gets no speed from a slanted flick.
        if (!bouncesHorizontally() && !scrollsHorizontally())
            velocity.x = 0;
        if (!bouncesVertically() && !scrollsVertically())
            velocity.y = 0;
    }
    samples_.clear();
    // Computed for an undragged touch as well: with no speed, content caught beyond an edge still
    // has to return to it.
    const auto x =
        AxisMotion::decelerate(offset.x, velocity.x, low.x, high.x, bouncesHorizontally(), decelerationRate_);
    const auto y =
        AxisMotion::decelerate(offset.y, velocity.y, low.y, high.y, bouncesVertically(), decelerationRate_);
    // A motion already done at time 0 has nowhere to go. The delegate learns this with the end of
    // the drag, before any deceleration starts.
    const bool decelerates = !x.at(0).done || !y.at(0).done;
    if (dragged)
        if (auto d = scrollDelegate())
            d->scrollViewDidEndDragging(*this, decelerates);
    if (!decelerates) {
        restIndicators();
        return;
    }
    if (auto d = scrollDelegate())
        d->scrollViewWillBeginDecelerating(*this);
    beginMotion(Motion::decelerating, x, y);
}

// Motion, one step a frame.

void UIScrollView::beginMotion(Motion motion, AxisMotion x, AxisMotion y) {
    motion_ = motion;
    motionX_ = x;
    motionY_ = y;
    // Positions are computed from this time, not added up frame by frame, so a late frame does not
    // slow the motion.
    motionStart_ = RunLoop::main().now();
    frame_ = 0;
    showIndicators();
    scheduleStep();
}

// Ends the motion where it is, without any did-end call to the delegate. Rescheduling cancels its
// next frame but keeps a fade going.
void UIScrollView::stopMotion() {
    motion_ = Motion::none;
    scheduleStep();
}

void UIScrollView::scheduleStep() {
    // At most one task is pending, so setting a new one first removes the old.
    if (tick_)
        RunLoop::main().cancel(tick_);
    tick_ = 0;
    const double now = RunLoop::main().now();
    double deadline;
    // For a start at 10.0 and a clock at 10.04, frames 1 and 2 have passed and frame 3, at 10.05,
    // is next. The small tolerance keeps a frame that has just run from being chosen again.
    if (motion_ != Motion::none) {
        // Frames fall on whole frame times from the motion's start, so each shows the same
        // moment whatever the frames before it were.
        do
            deadline = motionStart_ + ++frame_ * frameInterval;
        while (deadline <= now + 1e-6);
    } else if (fading_) {
        // Sleeps through the hold time, then wakes once a frame until the fade is over.
        deadline = std::max(fadeStart_, now + frameInterval);
    } else {
        // With neither a motion nor a fade, the view leaves no task on the run loop.
        return;
    }
    std::weak_ptr<NSObject> weak = weak_from_this();
    // Without a shared owner there is nothing the task could lock later, so none is set.
    if (weak.expired())
        return;
    tick_ = RunLoop::main().schedule(deadline, [weak] {
        if (auto self = weak.lock()) {
            auto& view = static_cast<UIScrollView&>(*self);
            // Cleared first, so that step can tell whether a handler has already scheduled the
            // next task.
            view.tick_ = 0;
            view.step();
        }
    });
}

void UIScrollView::step() {
    auto self = shared_from_this();
    const double now = RunLoop::main().now();
    const double t = now - motionStart_;
    switch (motion_) {
    case Motion::none:
        break;
    case Motion::animating: {
        // The last frame falls on the end, whatever the clock's rounding made of it.
        const double p = t >= contentOffsetAnimationDuration - 1e-6
                             ? 1
                             : std::clamp(t / contentOffsetAnimationDuration, 0.0, 1.0);
        const double e = easeInOut(p);
        moveTo({animationFrom_.x + (animationTo_.x - animationFrom_.x) * e,
                animationFrom_.y + (animationTo_.y - animationFrom_.y) * e});
        // The motion is checked again because a handler called by moveTo may have stopped it. It
        // is cleared before the delegate is told, which leaves the delegate free to start another.
        if (p >= 1 && motion_ == Motion::animating) {
            motion_ = Motion::none;
            restIndicators();
            if (auto d = scrollDelegate())
                d->scrollViewDidEndScrollingAnimation(*this);
        }
        break;
    }
    case Motion::decelerating:
    case Motion::gliding: {
        const Motion motion = motion_;
        // Both axes are read before moveTo, since a handler may replace the motions during it.
        const auto x = motionX_.at(t), y = motionY_.at(t);
        moveTo({x.position, y.position});
        if (x.done && y.done && motion_ == motion) {
            motion_ = Motion::none;
            restIndicators();
            // A wheel glide ends without a delegate call, as it began without one.
            if (motion == Motion::decelerating)
                if (auto d = scrollDelegate())
                    d->scrollViewDidEndDecelerating(*this);
        }
        break;
    }
    }
    if (motion_ == Motion::none && fading_ && now >= fadeStart_) {
        // Falls in a straight line from 1 at fadeStart_ to 0 after indicatorFadeDuration; at zero
        // the fade ends and no more frames are asked for.
        const CGFloat alpha = std::max(0.0, 1 - (now - fadeStart_) / indicatorFadeDuration);
        if (alpha != indicatorAlpha_) {
            indicatorAlpha_ = alpha;
            setNeedsDisplay();
        }
        fading_ = alpha > 0;
    }
    // Scheduling the same motion twice would advance frame_ twice and skip a frame.
    if (!tick_)
        scheduleStep();
}

// Indicators.

void UIScrollView::showIndicators() {
    // Stops a fade under way, so the indicators stay at full strength while the content moves.
    fading_ = false;
    if (indicatorAlpha_ != 1) {
        indicatorAlpha_ = 1;
        setNeedsDisplay();
    }
}

void UIScrollView::restIndicators() {
    // A finger still on the view holds the indicators; its release calls this again or starts a
    // motion that does so at its end.
    if (indicatorAlpha_ <= 0 || tracking_)
        return;
    // Indicators that are not drawn need no frames to fade.
    if (!verticalScrollIndicatorFrame() && !horizontalScrollIndicatorFrame()) {
        indicatorAlpha_ = 0;
        fading_ = false;
        scheduleStep();
        return;
    }
    fading_ = true;
    // The indicators stay whole for the hold time before the fade begins.
    fadeStart_ = RunLoop::main().now() + indicatorHoldDuration;
    scheduleStep();
}

std::optional<CGRect> UIScrollView::verticalScrollIndicatorFrame() const {
    if (!showsVertical_)
        return std::nullopt;
    // The frame is in the bounds' own coordinates, whose origin moves with the scroll, so the
    // indicator keeps its place on screen.
    const CGRect b = bounds();
    const UIEdgeInsets in = adjustedContentInset();
    // The track leaves out the insets, so the indicator does not run under a bar, while the
    // content length includes them to match the scroll range.
    const auto span =
        indicatorSpan(b.minY() + in.top + indicatorMargin, b.maxY() - in.bottom - indicatorMargin, b.height(),
                      contentSize_.height + in.top + in.bottom, b.minY(), minimumContentOffset().y,
                      maximumContentOffset().y);
    if (!span)
        return std::nullopt;
    return CGRect{b.maxX() - indicatorMargin - indicatorThickness, span->first, indicatorThickness,
                  span->second};
}

std::optional<CGRect> UIScrollView::horizontalScrollIndicatorFrame() const {
    if (!showsHorizontal_)
        return std::nullopt;
    const CGRect b = bounds();
    const UIEdgeInsets in = adjustedContentInset();
    const auto span =
        indicatorSpan(b.minX() + in.left + indicatorMargin, b.maxX() - in.right - indicatorMargin, b.width(),
                      contentSize_.width + in.left + in.right, b.minX(), minimumContentOffset().x,
                      maximumContentOffset().x);
    if (!span)
        return std::nullopt;
    // Same reckoning along x, with the thickness laid against the bottom edge.
    return CGRect{span->first, b.maxY() - indicatorMargin - indicatorThickness, span->second,
                  indicatorThickness};
}
