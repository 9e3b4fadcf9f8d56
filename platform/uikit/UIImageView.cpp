/*
 * Picks the picture an image view shows and plays animations through a chain of one-shot run loop
 * tasks. Starting records a start time, and from then on the frame is computed from the time
 * elapsed instead of being counted, so a late tick does not make the animation drift. A tick marks
 * the view for redrawing and books its successor, while displayedImage() works out the frame anew
 * on each call. animating_ says whether playback is on; tick_ holds the pending task and can be 0
 * even during playback.
 */
#include "platform/uikit/UIImageView.h"

#include "platform/uikit/nib/NibValue.h"

#include <algorithm>
#include <cstdint>

ZB_REGISTER_CLASS(UIImageView, UIView) {
    using namespace platform::nib;
    c.property("image", [](UIImageView& v, const Value& x) { v.setImage(imageValue(x)); });
    c.property("highlightedImage",
               [](UIImageView& v, const Value& x) { v.setHighlightedImage(imageValue(x)); });
    c.property("isHighlighted", [](UIImageView& v, const Value& x) { v.setHighlighted(boolValue(x)); });
}

UIImageView::UIImageView() {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

UIImageView::UIImageView(const CGRect& frame)
    : UIImageView() {
    setFrame(frame);
}

UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIImageView() {
    if (image)
        setFrame({{0, 0}, image->size()});
    setImage(std::move(image));
}

UIImageView::~UIImageView() {
    cancelTick();
}

void UIImageView::setImage(std::shared_ptr<UIImage> image) {
    // Setting the same image again returns early, so an animation under way is not restarted.
    if (image == image_)
        return;
    bool wasAnimatedImage = image_ && image_->isAnimated();
    image_ = std::move(image);
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
    // An animated image plays by itself, as long as it is the image.
    if (image_ && image_->isAnimated() && animationImages_.empty()) {
        // Clearing the flag gets startAnimating() past its early return, so an animated image that
        // replaces a playing one begins at its own first frame.
        animating_ = false;
        startAnimating();
    } else if (wasAnimatedImage && animationImages_.empty()) {
        stopAnimating();
    }
}

void UIImageView::setHighlightedImage(std::shared_ptr<UIImage> image) {
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

void UIImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void UIImageView::setAnimationImages(std::vector<std::shared_ptr<UIImage>> images) {
    // Null entries are dropped before storing, so the frame count and the indexes derived from it
    // cover real images only.
    std::erase(images, nullptr);
    animationImages_ = std::move(images);
    // Without these frames playedFrames() falls back to an animated image_, so playback goes on in
    // that case and stops otherwise.
    if (animationImages_.empty() && animating_ && !(image_ && image_->isAnimated()))
        stopAnimating();
}

std::vector<std::shared_ptr<UIImage>> UIImageView::playedFrames(double& passDuration) const {
    if (!animationImages_.empty()) {
        // With no duration set, 15 frames take 15 / 30 = 0.5 seconds.
        passDuration = animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0;
        return animationImages_;
    }
    if (image_ && image_->isAnimated()) {
        passDuration = image_->duration() > 0 ? image_->duration() : image_->images().size() / 30.0;
        return image_->images();
    }
    return {};
}

namespace {

std::int64_t nowNanoseconds() {
    return platform::toNanoseconds(RunLoop::main().now());
}

} // namespace

void UIImageView::startAnimating() {
    double pass = 0;
    if (animating_ || playedFrames(pass).empty())
        return;
    animating_ = true;
    animationStart_ = nowNanoseconds();
    setNeedsDisplay();
    scheduleNextFrame();
}

void UIImageView::stopAnimating() {
    if (!animating_)
        return;
    animating_ = false;
    cancelTick();
    setNeedsDisplay();
}

void UIImageView::cancelTick() {
    if (tick_ != 0)
        RunLoop::main().cancel(tick_);
    tick_ = 0;
}

void UIImageView::scheduleNextFrame() {
    double pass = 0;
    auto frames = playedFrames(pass);
    const std::int64_t passNs = platform::toNanoseconds(pass);
    // A pass of zero nanoseconds has no later frame to wait for, so playback ends instead of
    // booking a tick.
    if (frames.empty() || passNs <= 0) {
        animating_ = false;
        return;
    }
    const auto count = static_cast<std::int64_t>(frames.size());
    const std::int64_t elapsed = std::max<std::int64_t>(0, nowNanoseconds() - animationStart_);
    // A 0.5 second pass with a repeat count of 3 ends once 1.5 seconds have elapsed.
    if (animationRepeatCount_ > 0 && elapsed >= passNs * animationRepeatCount_) {
        animating_ = false;
        setNeedsDisplay();
        return;
    }
    // A view still being made (no owner yet) starts ticking when it is shared, at the latest
    // when it enters a window.
    std::weak_ptr<UIImageView> weak = std::dynamic_pointer_cast<UIImageView>(weak_from_this().lock());
    // animating_ stays true with no tick pending, which is the state didMoveToWindow() looks for.
    if (weak.expired())
        return;
    // With 4 frames in a 1 second pass and 0.3 seconds elapsed, frame 1 is showing, so the tick is
    // booked for the start of frame 2, at 0.5 seconds.
    const std::int64_t next =
        animationStart_ +
        UIImage::frameStart(UIImage::frameNumber(elapsed, passNs, count) + 1, passNs, count);
    cancelTick();
    // The task holds a weak pointer, so a pending tick does not keep the view alive.
    tick_ = RunLoop::main().schedule(platform::toSeconds(next), [weak] {
        if (auto self = weak.lock()) {
            // This task has already run, so its id is forgotten before scheduleNextFrame() could
            // cancel it.
            self->tick_ = 0;
            self->setNeedsDisplay();
            self->scheduleNextFrame();
        }
    });
}

std::shared_ptr<const UIImage> UIImageView::displayedImage() const {
    double pass = 0;
    auto frames = playedFrames(pass);
    const std::int64_t passNs = platform::toNanoseconds(pass);
    if (animating_ && !frames.empty()) {
        const auto count = static_cast<std::int64_t>(frames.size());
        const std::int64_t elapsed = std::max<std::int64_t>(0, nowNanoseconds() - animationStart_);
        // The number counts on over the passes, so the remainder selects the frame: number 9 of a
        // 4-frame animation is frame 1.
        const std::int64_t number = passNs > 0 ? UIImage::frameNumber(elapsed, passNs, count) % count : 0;
        return frames[static_cast<std::size_t>(number)];
    }
    if (highlighted_ && highlightedImage_)
        return highlightedImage_;
    // A stopped animated image shows its first frame, which exists because isAnimated() means the
    // list is not empty.
    if (image_ && image_->isAnimated())
        return image_->images().front();
    return image_;
}

CGSize UIImageView::intrinsicContentSize() const {
    if (auto shown = displayedImage())
        return shown->size();
    return {noIntrinsicMetric, noIntrinsicMetric};
}

CGSize UIImageView::sizeThatFits(CGSize) const {
    auto shown = displayedImage();
    return shown ? shown->size() : CGSize{};
}

void UIImageView::didMoveToWindow() {
    UIView::didMoveToWindow();
    setNeedsDisplay();
    // Resumes a playback that has no tick yet, keeping its original start time; a pending tick is
    // left alone.
    if (animating_ && tick_ == 0)
        scheduleNextFrame();
}
