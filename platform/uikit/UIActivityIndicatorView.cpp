/*
 * A progress wheel that turns in steps, redrawn by one-shot run loop tasks that each schedule the
 * next. The angle comes from the time since start_, not from counting ticks, so a late tick skips
 * steps rather than slowing the wheel. tick_ holds the id of the pending task, or 0 when there is
 * none, which lets stopping and destruction cancel it.
 */
#include "platform/uikit/UIActivityIndicatorView.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/nib/NibValue.h"

#include <cmath>

namespace {
// The wheel has twelve spokes and moves one spoke at a time, twelve times a second.
constexpr double stepsPerSecond = 12;
} // namespace

ZB_REGISTER_CLASS(UIActivityIndicatorView, UIView) {
    using namespace platform::nib;
    c.property("style", [](UIActivityIndicatorView& v, const Value& x) {
        v.setStyle(enumValue<UIActivityIndicatorView::Style>(
            x, {{"medium", UIActivityIndicatorView::Style::medium},
                {"large", UIActivityIndicatorView::Style::large},
                {"white", UIActivityIndicatorView::Style::white},
                {"whiteLarge", UIActivityIndicatorView::Style::whiteLarge},
                {"gray", UIActivityIndicatorView::Style::gray}}));
    });
    c.property("color", [](UIActivityIndicatorView& v, const Value& x) { v.setColor(colorValue(x)); });
    c.property("hidesWhenStopped",
               [](UIActivityIndicatorView& v, const Value& x) { v.setHidesWhenStopped(boolValue(x)); });
    // Goes through start and stop, so that the ticks and the hiding follow the value.
    c.property("isAnimating", [](UIActivityIndicatorView& v, const Value& x) {
        if (boolValue(x))
            v.startAnimating();
        else
            v.stopAnimating();
    });
}

UIActivityIndicatorView::UIActivityIndicatorView() {
    // Matches the initial state: stopped, with hidesWhenStopped on.
    setHidden(true);
    setUserInteractionEnabled(false);
    setOpaque(false);
}

UIActivityIndicatorView::UIActivityIndicatorView(Style style)
    : UIActivityIndicatorView() {
    style_ = style;
}

UIActivityIndicatorView::~UIActivityIndicatorView() {
    if (tick_ != 0)
        RunLoop::main().cancel(tick_);
}

void UIActivityIndicatorView::setStyle(Style style) {
    style_ = style;
    setNeedsDisplay();
    // The style sets the size as well as the colour: the two large styles are 37 points square,
    // the others 20.
    invalidateIntrinsicContentSize();
}

std::shared_ptr<UIColor> UIActivityIndicatorView::color() const {
    if (color_)
        return color_;
    return style_ == Style::white || style_ == Style::whiteLarge ? UIColor::white() : UIColor::gray();
}

void UIActivityIndicatorView::setColor(std::shared_ptr<UIColor> color) {
    color_ = std::move(color);
    setNeedsDisplay();
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // A stopped wheel appears or disappears at once; for a turning one the value waits until
    // stopAnimating.
    if (!animating_)
        setHidden(hides);
}

void UIActivityIndicatorView::startAnimating() {
    // A second start would set the wheel back to its first step and begin a second chain of ticks.
    if (animating_)
        return;
    animating_ = true;
    start_ = RunLoop::main().now();
    setHidden(false);
    scheduleTick();
}

void UIActivityIndicatorView::stopAnimating() {
    if (!animating_)
        return;
    animating_ = false;
    if (tick_ != 0)
        RunLoop::main().cancel(tick_);
    tick_ = 0;
    if (hidesWhenStopped_)
        setHidden(true);
    setNeedsDisplay();
}

double UIActivityIndicatorView::phase() const {
    if (!animating_)
        return 0;
    // After 1.3 seconds, 15.6 steps round down to 15, which is 3 into the second turn and gives
    // 0.25. The result goes up to 11/12 and never reaches 1.
    double steps = std::floor((RunLoop::main().now() - start_) * stepsPerSecond);
    return std::fmod(steps, stepsPerSecond) / stepsPerSecond;
}

void UIActivityIndicatorView::scheduleTick() {
    // A weak reference, so that a pending tick does not keep a discarded wheel alive.
    std::weak_ptr<UIActivityIndicatorView> weak = sharedAs<UIActivityIndicatorView>();
    tick_ = RunLoop::main().schedule(RunLoop::main().now() + 1 / stepsPerSecond, [weak] {
        if (auto self = weak.lock()) {
            // Cleared before the next tick is scheduled; afterwards it would wipe out the new id,
            // and stopAnimating could no longer cancel that task.
            self->tick_ = 0;
            self->setNeedsDisplay();
            if (self->animating_)
                self->scheduleTick();
        }
    });
}

CGSize UIActivityIndicatorView::intrinsicContentSize() const {
    return style_ == Style::large || style_ == Style::whiteLarge ? CGSize{37, 37} : CGSize{20, 20};
}
