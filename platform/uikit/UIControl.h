#pragma once

#include "platform/uikit/UIView.h"

#include <any>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A view that turns touches into events and sends actions to its targets (held weakly).
// Adding the same target, action and event again leaves one entry.
class UIControl : public UIView {
    ZB_OBJECT(UIControl)
public:
    enum Event : unsigned {
        touchDown = 1u << 0,
        touchDownRepeat = 1u << 1,
        touchDragInside = 1u << 2,
        touchDragOutside = 1u << 3,
        touchDragEnter = 1u << 4,
        touchDragExit = 1u << 5,
        touchUpInside = 1u << 6,
        touchUpOutside = 1u << 7,
        touchCancel = 1u << 8,
        valueChanged = 1u << 12,
        primaryActionTriggered = 1u << 13,
        editingDidBegin = 1u << 16,
        editingChanged = 1u << 17,
        editingDidEnd = 1u << 18,
        editingDidEndOnExit = 1u << 19,
        allTouchEvents = 0x00000FFFu,
        allEditingEvents = 0x000F0000u,
        allEvents = 0xFFFFFFFFu,
    };
    using Events = unsigned;

    enum State : unsigned { normal = 0, highlighted = 1u << 0, disabled = 1u << 1, selected = 1u << 2 };
    using States = unsigned;

    UIControl() = default;
    explicit UIControl(const CGRect& frame)
        : UIView(frame) {}

    void addTarget(const ObjectPtr& target, const Selector& action, Events events);
    // A null target removes the action for every target; an empty action every action.
    void removeTarget(const NSObject* target, const Selector& action, Events events);
    // The actions registered for a target and one event, in the order they were added.
    std::vector<Selector> actions(const NSObject* target, Event event) const;
    // Targets that are still alive.
    std::vector<ObjectPtr> allTargets() const;
    // Sends the actions of every event in `events` to their targets, with this control as
    // the argument, in the order they were added.
    void sendActions(Events events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    States state() const;
    bool isTracking() const { return tracking_; }

    // Values kept on the control under a key and released with it (the runtime's associated
    // objects, with the retaining, atomic policy), for extensions made in layers above. An
    // empty value removes the entry.
    void setAssociatedObject(const void* key, std::any value);
    std::any associatedObject(const void* key) const;
    bool isTouchInside() const { return touchInside_; }

    // Touch tracking: touch down highlights, dragging out unhighlights, lifting inside sends
    // touch-up-inside. A disabled control takes no touches.
    void touchesBegan(const UITouchList& touches, UIEvent* event) override;
    void touchesMoved(const UITouchList& touches, UIEvent* event) override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchList& touches, UIEvent* event) override;

protected:
    // Called after enabled, highlighted or selected changed, for controls that show state.
    virtual void stateDidChange() {}
    // A completed tap (touch-up-inside) before its actions are sent; switches toggle here.
    virtual void didTap() {}

private:
    struct TargetAction {
        std::weak_ptr<NSObject> target;
        const NSObject* identity;
        Selector action;
        Events events;
    };
    std::vector<TargetAction> targetActions_;
    mutable std::mutex associatedMutex_;
    std::map<const void*, std::any> associated_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool selected_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
};
