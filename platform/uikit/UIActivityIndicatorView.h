#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIView.h"

// A spinning progress wheel. It turns (one revolution per second, on the run loop's clock)
// while animating; hidesWhenStopped hides it while it is stopped.
class UIActivityIndicatorView : public UIView {
    ZB_OBJECT(UIActivityIndicatorView)
public:
    enum class Style { medium, large, white, whiteLarge, gray };

    UIActivityIndicatorView();
    explicit UIActivityIndicatorView(Style style);
    ~UIActivityIndicatorView() override;

    Style style() const { return style_; }
    void setStyle(Style style);
    // Never empty: the style's colour unless one is set.
    std::shared_ptr<UIColor> color() const;
    void setColor(std::shared_ptr<UIColor> color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // The wheel's turn now, 0 to 1, for the renderer.
    double phase() const;

    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize) const override { return intrinsicContentSize(); }

private:
    void scheduleTick();

    Style style_ = Style::medium;
    std::shared_ptr<UIColor> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    double start_ = 0;
    RunLoop::TaskId tick_ = 0;
};
