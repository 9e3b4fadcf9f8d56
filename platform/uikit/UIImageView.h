#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <cstdint>
#include <memory>
#include <vector>

// Shows an image. Animations (animationImages, or an animated image set as the image) play
// on the run loop's clock, marking the view for redrawing at every frame change.
class UIImageView : public UIView {
    ZB_OBJECT(UIImageView)
public:
    UIImageView();
    explicit UIImageView(const CGRect& frame);
    explicit UIImageView(std::shared_ptr<UIImage> image);
    ~UIImageView() override;

    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<UIImage> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    const std::vector<std::shared_ptr<UIImage>>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<std::shared_ptr<UIImage>> images);
    // Seconds for one pass over the frames; 0 means 1/30 s per frame.
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    // Passes to play; 0 repeats for ever.
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    // What is on screen now: the current animation frame, or the (highlighted) image.
    std::shared_ptr<const UIImage> displayedImage() const;

    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize size) const override;
    void didMoveToWindow() override;

private:
    // The frames and pass duration being played (animationImages first, else an animated image).
    std::vector<std::shared_ptr<UIImage>> playedFrames(double& passDuration) const;
    void scheduleNextFrame();
    void cancelTick();

    std::shared_ptr<UIImage> image_;
    std::shared_ptr<UIImage> highlightedImage_;
    bool highlighted_ = false;
    std::vector<std::shared_ptr<UIImage>> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    bool animating_ = false;
    std::int64_t animationStart_ = 0; // nanoseconds on the run loop's clock
    RunLoop::TaskId tick_ = 0;
};
