#pragma once

#include "platform/uikit/Forward.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIResponder.h"

#include <memory>
#include <vector>

// Turns the touches on its view into a gesture and sends its actions to its targets
// (held weakly) with the recogniser as argument. The view owns its recognisers.
class UIGestureRecognizer : public NSObject {
    ZB_OBJECT(UIGestureRecognizer)
public:
    enum class State { possible, began, changed, ended, cancelled, failed, recognized = ended };

    UIGestureRecognizer() = default;
    UIGestureRecognizer(const ObjectPtr& target, const Selector& action);
    ~UIGestureRecognizer() override;

    // Adding the same pair twice leaves one.
    void addTarget(const ObjectPtr& target, const Selector& action);
    void removeTarget(const NSObject* target, const Selector& action);

    State state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    std::shared_ptr<UIView> view() const { return view_.lock(); }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    CGPoint location(const UIView* view) const;

    // Fed by the window, for touches that began in the recogniser's view or below it.
    virtual void touchesBegan(const UITouchList& touches, UIEvent* event) {}
    virtual void touchesMoved(const UITouchList& touches, UIEvent* event) {}
    virtual void touchesEnded(const UITouchList& touches, UIEvent* event) {}
    virtual void touchesCancelled(const UITouchList& touches, UIEvent* event);
    // Back to possible, for the next gesture.
    virtual void reset();

    // Set by UIView::addGestureRecognizer.
    void setView(const std::shared_ptr<UIView>& view) { view_ = view; }

protected:
    // Moves to a state; began, changed and ended (recognised) send the actions.
    void setState(State state);
    void setLocation(CGPoint windowLocation) { location_ = windowLocation; }

private:
    struct TargetAction {
        std::weak_ptr<NSObject> target;
        const NSObject* identity;
        Selector action;
    };
    void sendActions();

    State state_ = State::possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    std::weak_ptr<UIView> view_;
    std::vector<TargetAction> targets_;
    CGPoint location_;
};
