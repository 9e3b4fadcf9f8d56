#pragma once

#include "platform/foundation/Object.h"
#include "platform/uikit/Forward.h"
#include "platform/uikit/Geometry.h"

#include <memory>

// One finger (or the mouse) on the screen, from the moment it touches down to the moment it lifts.
class UITouch : public NSObject {
    ZB_OBJECT(UITouch)
public:
    enum class Phase { began, moved, stationary, ended, cancelled };

    UITouch() = default;

    // The location in the coordinates of `view`; in window coordinates when `view` is null.
    CGPoint location(const UIView* view) const;
    CGPoint previousLocation(const UIView* view) const;
    Phase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    // The view the touch began in (the hit-test result), and its window.
    std::shared_ptr<UIView> view() const { return view_.lock(); }
    std::shared_ptr<UIWindow> window() const { return window_.lock(); }

    // Set by the window that delivers the touch.
    void setWindowLocation(CGPoint location);
    void setPhase(Phase phase) { phase_ = phase; }
    void setTimestamp(double t) { timestamp_ = t; }
    void setView(const std::shared_ptr<UIView>& view) { view_ = view; }
    void setWindow(const std::shared_ptr<UIWindow>& window) { window_ = window; }

private:
    CGPoint location_;
    CGPoint previous_;
    Phase phase_ = Phase::began;
    double timestamp_ = 0;
    std::weak_ptr<UIView> view_;
    std::weak_ptr<UIWindow> window_;
};

// The event that carries a set of touches.
class UIEvent : public NSObject {
    ZB_OBJECT(UIEvent)
public:
    UIEvent() = default;
    double timestamp() const { return timestamp_; }
    void setTimestamp(double t) { timestamp_ = t; }

private:
    double timestamp_ = 0;
};
