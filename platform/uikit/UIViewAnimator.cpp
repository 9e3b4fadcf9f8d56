/*
 * Animates view properties by keeping, per view and property, a track from the value on screen to
 * the new model value, and computing the value in between whenever it is asked for. While an
 * animation block runs, willChange records starting values in the innermost entry of captures_;
 * animate then reads the end values from the views and turns the differences into tracks. Tracks
 * of one animate call share a group, whose run loop task removes them and runs the completion.
 * Cross-dissolves are kept apart, as a start time and duration only. Both maps are keyed by the
 * view's address, so a view's entries must go when it is destroyed.
 */
#include "platform/uikit/UIViewAnimator.h"

#include "platform/uikit/UIColor.h"

#include <algorithm>
#include <cmath>

namespace {

// The cubic Bézier timing curve through (0,0), (x1,y1), (x2,y2), (1,1), solved for x.
double bezier(double x1, double y1, double x2, double y2, double x) {
    auto curve = [](double a, double b, double t) {
        double u = 1 - t;
        return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
    };
    // Bisection for the t whose x is the given one, which works because x grows with t when x1 and
    // x2 lie in 0 to 1. The first guess t = x is already exact for ease-in-out at 0.5: x(0.5) is
    // 0.5, the loop stops at once and y(0.5) gives 0.5.
    double lo = 0, hi = 1, t = x;
    for (int i = 0; i < 60; ++i) {
        double value = curve(x1, x2, t);
        if (std::abs(value - x) < 1e-9)
            break;
        (value < x ? lo : hi) = t;
        t = (lo + hi) / 2;
    }
    return curve(y1, y2, t);
}

double eased(UIViewAnimationOptions curve, double p) {
    // The ends are returned exactly, so that the solver's tolerance never shows at the start or
    // the end of an animation.
    if (p <= 0)
        return 0;
    if (p >= 1)
        return 1;
    switch (curve) {
    case UIViewAnimationOptions::curveLinear:
        return p;
    case UIViewAnimationOptions::curveEaseIn:
        return bezier(0.42, 0, 1, 1, p);
    case UIViewAnimationOptions::curveEaseOut:
        return bezier(0, 0, 0.58, 1, p);
    // Ease-in-out has the value 0, so options that name no curve end up here as well.
    default:
        return bezier(0.42, 0, 0.58, 1, p);
    }
}

double mix(double a, double b, double p) {
    return a + (b - a) * p;
}

} // namespace

UIViewAnimator& UIViewAnimator::shared() {
    static UIViewAnimator animator;
    return animator;
}

UIViewAnimator::Sample UIViewAnimator::model(const UIView& view, Property property) {
    Sample s;
    switch (property) {
    case Property::frame:
        s.frame = view.frame();
        break;
    case Property::alpha:
        s.alpha = view.alpha();
        break;
    case Property::transform:
        s.transform = view.transform();
        break;
    case Property::backgroundColor:
        s.color = view.backgroundColor();
        break;
    }
    return s;
}

bool UIViewAnimator::same(Property property, const Sample& a, const Sample& b) {
    switch (property) {
    case Property::frame:
        return a.frame == b.frame;
    case Property::alpha:
        return a.alpha == b.alpha;
    case Property::transform:
        return a.transform == b.transform;
    // Two missing colours or one shared object are equal by pointer; one missing colour differs
    // from any present one. Only then are the components compared.
    case Property::backgroundColor:
        if (a.color == b.color)
            return true;
        return a.color && b.color && a.color->isApproximatelyEqual(*b.color, 0);
    }
    return true;
}

// At most one track exists per view and property, since animate drops the old one before adding
// another, so the first match is the only one.
const UIViewAnimator::Track* UIViewAnimator::trackFor(const UIView& view, Property property) const {
    auto it = tracks_.find(&view);
    if (it == tracks_.end())
        return nullptr;
    for (const auto& track : it->second)
        if (track.property == property)
            return &track;
    return nullptr;
}

double UIViewAnimator::progress(const Track& track) const {
    double now = RunLoop::main().now();
    // During the delay the view stays at its starting value, although the model already holds the
    // final one.
    if (now < track.start)
        return 0;
    // Testing the duration first keeps a zero duration out of the division below. With start 10,
    // duration 2 and now 10.5, the curve is given 0.25.
    if (track.duration <= 0 || now >= track.start + track.duration)
        return 1;
    return eased(track.curve, (now - track.start) / track.duration);
}

UIViewAnimator::Sample UIViewAnimator::presentation(const UIView& view, Property property) const {
    const Track* track = trackFor(view, property);
    if (!track)
        return model(view, property);
    double p = progress(*track);
    // Returns the stored end value itself, without rounding from the interpolation; a missing end
    // colour also stays missing instead of becoming a clear one.
    if (p >= 1)
        return track->to;
    const Sample &a = track->from, &b = track->to;
    Sample s;
    switch (property) {
    case Property::frame:
        s.frame = {mix(a.frame.origin.x, b.frame.origin.x, p), mix(a.frame.origin.y, b.frame.origin.y, p),
                   mix(a.frame.size.width, b.frame.size.width, p),
                   mix(a.frame.size.height, b.frame.size.height, p)};
        break;
    case Property::alpha:
        s.alpha = mix(a.alpha, b.alpha, p);
        break;
    case Property::transform:
        s.transform = {mix(a.transform.a, b.transform.a, p),   mix(a.transform.b, b.transform.b, p),
                       mix(a.transform.c, b.transform.c, p),   mix(a.transform.d, b.transform.d, p),
                       mix(a.transform.tx, b.transform.tx, p), mix(a.transform.ty, b.transform.ty, p)};
        break;
    case Property::backgroundColor: {
        // A missing colour fades as clear.
        CGFloat r0 = 0, g0 = 0, b0 = 0, a0 = 0, r1 = 0, g1 = 0, b1 = 0, a1 = 0;
        // The missing side borrows the other side's red, green and blue with alpha 0, so only the
        // opacity moves: from no colour to opaque red, halfway is red at alpha 0.5, not a darker
        // red.
        if (a.color)
            a.color->getRed(r0, g0, b0, a0);
        else if (b.color)
            b.color->getRed(r0, g0, b0, a0), a0 = 0;
        if (b.color)
            b.color->getRed(r1, g1, b1, a1);
        else
            r1 = r0, g1 = g0, b1 = b0, a1 = 0;
        s.color = std::make_shared<UIColor>(mix(r0, r1, p), mix(g0, g1, p), mix(b0, b1, p), mix(a0, a1, p));
        break;
    }
    }
    return s;
}

// Must run before the new value is stored, because without a running track the starting value is
// read from the model. With a running track it is the value now on screen, so a new animation
// continues from there without a jump.
void UIViewAnimator::willChange(UIView& view, Property property) {
    // Only the innermost capture counts: withoutAnimation inside an animate block suppresses
    // recording, and an animate inside that records again.
    if (captures_.empty() || captures_.back().suppress)
        return;
    auto& changes = captures_.back().changes;
    // The first change of a property in a block fixes its start. Setting alpha from 1 to 0.5 and
    // then to 0 gives one track from 1 to 0.
    for (const auto& c : changes)
        if (c.identity == &view && c.property == property)
            return;
    auto weak = std::weak_ptr<UIView>(std::static_pointer_cast<UIView>(view.weak_from_this().lock()));
    if (weak.expired())
        return; // a view under construction has nothing on screen yet
    changes.push_back({weak, &view, property, presentation(view, property)});
}

// Takes the track out of its group but leaves the group's task scheduled, so a replaced animation
// still completes at its own time. The pointer serves as a key only and is not dereferenced.
void UIViewAnimator::dropTrack(const UIView* view, Property property) {
    auto it = tracks_.find(view);
    if (it == tracks_.end())
        return;
    auto& list = it->second;
    for (auto t = list.begin(); t != list.end(); ++t) {
        if (t->property == property) {
            --t->group->live;
            list.erase(t);
            break;
        }
    }
    // No empty list stays in tracks_, so finding a view there means that it has at least one
    // track.
    if (list.empty())
        tracks_.erase(it);
}

// Goes through the run loop even when there is nothing to wait for, so that a completion does not
// run inside the call that caused it.
void UIViewAnimator::completeSoon(UIView::Completion completion, bool finished) {
    if (!completion)
        return;
    RunLoop::main().schedule(RunLoop::main().now(),
                             [completion = std::move(completion), finished] { completion(finished); });
}

void UIViewAnimator::animate(double duration, double delay, UIViewAnimationOptions options,
                             const UIView::Animations& animations, UIView::Completion completion) {
    if (!enabled_) {
        withoutAnimation(animations);
        completeSoon(std::move(completion), true);
        return;
    }
    captures_.push_back({});
    if (animations)
        animations();
    // The capture leaves the stack before any track is made; nested animate calls have pushed and
    // popped their own by then.
    Capture capture = std::move(captures_.back());
    captures_.pop_back();

    auto group = std::make_shared<Group>();
    group->completion = std::move(completion);
    double start = RunLoop::main().now() + std::max(0.0, delay);
    duration = std::max(0.0, duration);
    for (auto& change : capture.changes) {
        auto view = change.view.lock();
        // The block itself may have released the last reference to a view it changed.
        if (!view)
            continue;
        Sample to = model(*view, change.property);
        // The old track goes even when no new one follows: a property set to the value now on
        // screen simply stops there.
        dropTrack(change.identity, change.property);
        if (same(change.property, change.from, to))
            continue;
        tracks_[change.identity].push_back(
            {change.property, change.from, to, start, duration, curveOf(options), group});
        ++group->live;
        view->setNeedsDisplay();
    }
    // With a delay the task is scheduled even if nothing changed, so that the completion still
    // waits for delay plus duration.
    if (group->live == 0 && delay <= 0) {
        completeSoon(std::move(group->completion), true);
        return;
    }
    group->task = RunLoop::main().schedule(start + duration, [this, group] { finish(group); });
}

void UIViewAnimator::finish(const std::shared_ptr<Group>& group) {
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Track& t) { return t.group == group; }),
                   list.end());
        it = list.empty() ? tracks_.erase(it) : std::next(it);
    }
    // The group is settled and its tracks are gone before the completion runs, so the completion
    // can start new animations on the same views. It receives false if removeAnimations took some
    // of the group's tracks earlier.
    group->live = 0;
    group->task = 0;
    UIView::markScreenNeedsRedraw();
    if (auto completion = std::move(group->completion))
        completion(group->finished);
}

void UIViewAnimator::transition(const std::shared_ptr<UIView>& view, double duration,
                                UIViewAnimationOptions options, const UIView::Animations& animations,
                                UIView::Completion completion) {
    if (!enabled_ || !view || duration <= 0) {
        withoutAnimation(animations);
        if (view)
            view->setNeedsDisplay();
        completeSoon(std::move(completion), true);
        return;
    }
    // The renderer fades its last image of the view out over the new contents; the changes
    // themselves land at once.
    const UIView* identity = view.get();
    std::uint64_t generation = ++view->crossDissolveGeneration_;
    double start = RunLoop::main().now();
    // Other transition kinds record no progress; their changes land at once and only the
    // completion waits for the duration.
    if (transitionOf(options) == UIViewAnimationOptions::transitionCrossDissolve)
        transitions_[identity] = {start, duration, generation};
    withoutAnimation(animations);
    view->setNeedsDisplay();
    std::weak_ptr<UIView> weak = view;
    RunLoop::main().schedule(
        start + duration, [this, identity, generation, weak, completion = std::move(completion)] {
            // A later transition of the same view replaces the entry under a higher generation,
            // and the earlier timer must leave it alone. The weak pointer covers a destroyed view,
            // whose address may by now belong to another one.
            auto it = transitions_.find(identity);
            if (it != transitions_.end() && it->second.generation == generation && !weak.expired())
                transitions_.erase(it);
            UIView::markScreenNeedsRedraw();
            if (completion)
                completion(true);
        });
}

void UIViewAnimator::withoutAnimation(const UIView::Animations& actions) {
    if (!actions)
        return;
    captures_.push_back({true, {}});
    actions();
    captures_.pop_back();
}

// Empty when no track exists, which tells the caller to use the model value; the three functions
// below follow the same rule.
std::optional<CGRect> UIViewAnimator::frame(const UIView& view) const {
    if (!trackFor(view, Property::frame))
        return std::nullopt;
    return presentation(view, Property::frame).frame;
}

std::optional<CGFloat> UIViewAnimator::alpha(const UIView& view) const {
    if (!trackFor(view, Property::alpha))
        return std::nullopt;
    return presentation(view, Property::alpha).alpha;
}

std::optional<CGAffineTransform> UIViewAnimator::transform(const UIView& view) const {
    if (!trackFor(view, Property::transform))
        return std::nullopt;
    return presentation(view, Property::transform).transform;
}

// An empty result means no animation, whereas a present but null colour means an animation that
// has reached its end at no colour.
std::optional<std::shared_ptr<UIColor>> UIViewAnimator::backgroundColor(const UIView& view) const {
    if (!trackFor(view, Property::backgroundColor))
        return std::nullopt;
    return presentation(view, Property::backgroundColor).color;
}

std::optional<double> UIViewAnimator::crossDissolveProgress(const UIView& view) const {
    auto it = transitions_.find(&view);
    if (it == transitions_.end())
        return std::nullopt;
    // transition records positive durations only, so the division is defined. The clamp holds the
    // result at 1 when the clock has passed the end before the timer has run.
    double p = (RunLoop::main().now() - it->second.start) / it->second.duration;
    return std::clamp(p, 0.0, 1.0);
}

void UIViewAnimator::removeAnimations(const UIView& view) {
    auto it = tracks_.find(&view);
    if (it == tracks_.end())
        return;
    std::vector<Track> removed = std::move(it->second);
    tracks_.erase(it);
    for (auto& track : removed) {
        auto& group = track.group;
        group->finished = false;
        // The completion is brought forward only when the group's last track goes. If two views
        // share a group and one is removed, live drops to 1, the task stays, and finish later
        // reports false.
        if (--group->live == 0 && group->task) {
            RunLoop::main().cancel(group->task);
            group->task = 0;
            completeSoon(std::move(group->completion), false);
        }
    }
    UIView::markScreenNeedsRedraw();
}

void UIViewAnimator::viewDestroyed(const UIView* view) {
    auto it = tracks_.find(view);
    if (it != tracks_.end()) {
        // Only the counts are lowered here; the group's task stays scheduled, so the completion
        // still runs at its time.
        for (auto& track : it->second)
            --track.group->live;
        tracks_.erase(it);
    }
    transitions_.erase(view);
}

void UIViewAnimator::reset() {
    tracks_.clear();
    transitions_.clear();
    captures_.clear();
    enabled_ = true;
}
