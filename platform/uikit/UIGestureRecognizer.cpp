/*
 * Holds a gesture's state and its weakly held targets, leaving recognition to subclasses. They
 * record a window position with setLocation() and move the gesture on with setState(), which sends
 * the actions for the states that targets hear about. reset() then returns to possible silently,
 * ready for the next gesture.
 */
#include "platform/uikit/UIGestureRecognizer.h"

#include "platform/uikit/UIView.h"

#include <algorithm>

ZB_REGISTER_CLASS(UIGestureRecognizer, NSObject) {
    c.property("isEnabled", [](UIGestureRecognizer& r, const Value& v) {
        // A value that is not a boolean is ignored, and the current setting stays.
        if (const bool* b = v.asBool())
            r.setEnabled(*b);
    });
    c.property("cancelsTouchesInView", [](UIGestureRecognizer& r, const Value& v) {
        if (const bool* b = v.asBool())
            r.setCancelsTouchesInView(*b);
    });
}

UIGestureRecognizer::UIGestureRecognizer(const ObjectPtr& target, const Selector& action) {
    addTarget(target, action);
}

UIGestureRecognizer::~UIGestureRecognizer() = default;

void UIGestureRecognizer::addTarget(const ObjectPtr& target, const Selector& action) {
    if (!target)
        return;
    for (const auto& t : targets_)
        if (t.identity == target.get() && t.action == action && !t.target.expired())
            return;
    targets_.push_back({target, target.get(), action});
}

void UIGestureRecognizer::removeTarget(const NSObject* target, const Selector& action) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const TargetAction& t) {
                                      return (!target || t.identity == target) &&
                                             (action.empty() || t.action == action);
                                  }),
                   targets_.end());
}

void UIGestureRecognizer::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    // Set before the cancel below, so a target called for it already sees the recogniser as
    // disabled.
    enabled_ = enabled;
    if (!enabled && (state_ == State::began || state_ == State::changed))
        setState(State::cancelled);
}

CGPoint UIGestureRecognizer::location(const UIView* view) const {
    // The stored point is in window coordinates; a null view returns it unconverted.
    return view ? view->convertPointFrom(location_, nullptr) : location_;
}

void UIGestureRecognizer::touchesCancelled(const UITouchList&, UIEvent*) {
    // A gesture that had begun ends as cancelled, which its targets are told. One still undecided
    // becomes failed, which sends nothing.
    setState(state_ == State::began || state_ == State::changed ? State::cancelled : State::failed);
}

void UIGestureRecognizer::reset() {
    state_ = State::possible;
}

void UIGestureRecognizer::setState(State state) {
    // The state is stored first, so targets can read it. An equal state is not filtered out:
    // setting changed repeatedly sends the actions each time.
    state_ = state;
    if (state == State::began || state == State::changed || state == State::ended ||
        state == State::cancelled)
        sendActions();
}

void UIGestureRecognizer::sendActions() {
    auto self = shared_from_this();
    // Walks a copy, so an action may add or remove targets without invalidating the loop.
    for (const auto& t : std::vector(targets_))
        if (auto target = t.target.lock())
            target->perform(t.action, self);
}
