/*
 * Keeps a list of target, action and event entries and drives it from touches. The touch methods
 * update the tracking and highlight flags first or alongside, then call sendActions(), which
 * performs the matching actions on targets that are still alive. The enabled, highlighted and
 * selected setters share one pattern: ignore an unchanged value, store the new one, call
 * stateDidChange(), then ask for a redraw. Associated objects are separate from all this and are
 * the only part under a lock.
 */
#include "platform/uikit/UIControl.h"

#include "platform/uikit/UITouch.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>
#include <utility>

ZB_REGISTER_CLASS(UIControl, UIView) {
    using namespace platform::nib;
    c.property("isEnabled", [](UIControl& v, const Value& x) { v.setEnabled(boolValue(x)); });
    c.property("isSelected", [](UIControl& v, const Value& x) { v.setSelected(boolValue(x)); });
    c.property("isHighlighted", [](UIControl& v, const Value& x) { v.setHighlighted(boolValue(x)); });
}

// Splits the mask into one entry per event bit. For example touchDown | touchUpInside is 0x41 and
// gives two entries, 0x01 and 0x40. Single-bit entries let removeTarget() drop one event and leave
// the others in place. The loop ends when the bit is shifted out and becomes 0.
void UIControl::addTarget(const ObjectPtr& target, const Selector& action, Events events) {
    for (unsigned bit = 1; bit != 0; bit <<= 1) {
        if (!(events & bit))
            continue;
        bool present = std::any_of(targetActions_.begin(), targetActions_.end(), [&](const TargetAction& t) {
            // The expiry test matters because a new object can get the address of a dead target;
            // without it the new target would be taken for the old one and not added.
            return t.identity == target.get() && t.action == action && t.events == bit && !t.target.expired();
        });
        if (!present)
            targetActions_.push_back({target, target.get(), action, bit});
    }
}

void UIControl::removeTarget(const NSObject* target, const Selector& action, Events events) {
    std::erase_if(targetActions_, [&](const TargetAction& t) {
        return (!target || t.identity == target) && (action.empty() || t.action == action) &&
               (t.events & events);
    });
}

std::vector<Selector> UIControl::actions(const NSObject* target, Event event) const {
    std::vector<Selector> found;
    for (const auto& t : targetActions_)
        if (t.identity == target && (t.events & event) && !t.target.expired())
            found.push_back(t.action);
    return found;
}

std::vector<ObjectPtr> UIControl::allTargets() const {
    std::vector<ObjectPtr> targets;
    for (const auto& t : targetActions_)
        if (auto target = t.target.lock();
            target && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
    return targets;
}

void UIControl::sendActions(Events events) {
    // A copy: an action may add or remove targets, or release this control's last owner.
    auto self = shared_from_this();
    // Dead entries are purged here, on each send, while the queries merely skip them.
    std::erase_if(targetActions_, [](const TargetAction& t) { return t.target.expired(); });
    auto pending = targetActions_;
    for (const auto& t : pending) {
        if (!(t.events & events))
            continue;
        // The target is locked only at its turn, so one released by an earlier action in this pass
        // is skipped. An entry removed during the pass is still performed, as it is in the copy.
        if (auto target = t.target.lock())
            target->perform(t.action, self);
    }
}

void UIControl::setAssociatedObject(const void* key, std::any value) {
    std::any previous;
    {
        std::lock_guard lock(associatedMutex_);
        // Indexing creates a missing slot, so storing an empty value under a new key briefly adds
        // an entry, which the check below erases again.
        auto& slot = associated_[key];
        previous = std::exchange(slot, std::move(value));
        if (!slot.has_value())
            associated_.erase(key);
    }
    // The old value is released outside the lock: its destructor may reach this control.
}

std::any UIControl::associatedObject(const void* key) const {
    std::lock_guard lock(associatedMutex_);
    auto it = associated_.find(key);
    return it == associated_.end() ? std::any() : it->second;
}

void UIControl::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The flag is written directly rather than through setHighlighted(), so disabling a
    // highlighted control gives one stateDidChange() call, made when both flags are final.
    if (!enabled)
        highlighted_ = false;
    stateDidChange();
    setNeedsDisplay();
}

void UIControl::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    stateDidChange();
    setNeedsDisplay();
}

void UIControl::setSelected(bool selected) {
    if (selected_ == selected)
        return;
    selected_ = selected;
    stateDidChange();
    setNeedsDisplay();
}

UIControl::States UIControl::state() const {
    States s = normal;
    if (highlighted_)
        s |= highlighted;
    if (!enabled_)
        s |= disabled;
    if (selected_)
        s |= selected;
    return s;
}

void UIControl::touchesBegan(const UITouchList& touches, UIEvent*) {
    if (!enabled_ || touches.empty())
        return;
    // Keeps the control alive for the whole method, since code run by the state change or by an
    // action may release its last owner.
    auto self = shared_from_this();
    tracking_ = true;
    touchInside_ = true;
    setHighlighted(true);
    sendActions(touchDown);
}

void UIControl::touchesMoved(const UITouchList& touches, UIEvent*) {
    if (!tracking_ || touches.empty())
        return;
    bool inside = bounds().contains(touches.front()->location(this));
    // Crossing the edge sends enter or exit first, then the ordinary drag event below, so one move
    // can send two events. Only the first touch in the list is followed.
    if (inside != touchInside_)
        sendActions(inside ? touchDragEnter : touchDragExit);
    touchInside_ = inside;
    setHighlighted(inside);
    sendActions(inside ? touchDragInside : touchDragOutside);
}

void UIControl::touchesEnded(const UITouchList& touches, UIEvent*) {
    if (!tracking_)
        return;
    auto self = shared_from_this();
    bool inside = !touches.empty() && bounds().contains(touches.front()->location(this));
    // Tracking is cleared before anything is sent, so actions see isTracking() and isTouchInside()
    // as false.
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    // A control disabled during the touch gets no tap: its touch ends as touchUpOutside even when
    // lifted inside. didTap() runs before the actions, so they read the value it has changed.
    if (inside && enabled_) {
        didTap();
        sendActions(touchUpInside);
    } else {
        sendActions(touchUpOutside);
    }
}

void UIControl::touchesCancelled(const UITouchList&, UIEvent*) {
    if (!tracking_)
        return;
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActions(touchCancel);
}
