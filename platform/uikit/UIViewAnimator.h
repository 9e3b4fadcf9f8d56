#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The engine behind UIView::animate and UIView::transition. While an animation block runs,
// the views' animatable setters report here the presentation value they had; once the block
// has run each changed property gets a track from that value to the new model value, timed
// on the run loop's clock. Later tracks of a property replace earlier ones, starting from
// where those had got to.
class UIViewAnimator {
public:
    enum class Property { frame, alpha, transform, backgroundColor };

    static UIViewAnimator& shared();

    void willChange(UIView& view, Property property);

    void animate(double duration, double delay, UIViewAnimationOptions options,
                 const UIView::Animations& animations, UIView::Completion completion);
    void transition(const std::shared_ptr<UIView>& view, double duration, UIViewAnimationOptions options,
                    const UIView::Animations& animations, UIView::Completion completion);
    // Runs the block with its changes landing at once.
    void withoutAnimation(const UIView::Animations& actions);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isAnimating() const { return !tracks_.empty() || !transitions_.empty(); }

    std::optional<CGRect> frame(const UIView& view) const;
    std::optional<CGFloat> alpha(const UIView& view) const;
    std::optional<CGAffineTransform> transform(const UIView& view) const;
    std::optional<std::shared_ptr<UIColor>> backgroundColor(const UIView& view) const;
    std::optional<double> crossDissolveProgress(const UIView& view) const;

    // Ends the view's tracks; the completions of their animations receive false.
    void removeAnimations(const UIView& view);
    void viewDestroyed(const UIView* view);
    // Drops everything (tests start clean); no completion runs.
    void reset();

private:
    UIViewAnimator() = default;
    struct Group {
        UIView::Completion completion;
        int live = 0;
        bool finished = true;
        RunLoop::TaskId task = 0;
    };
    struct Sample {
        CGRect frame;
        CGFloat alpha = 1;
        CGAffineTransform transform;
        std::shared_ptr<UIColor> color;
    };
    struct Track {
        Property property;
        Sample from, to;
        double start = 0, duration = 0;
        UIViewAnimationOptions curve = UIViewAnimationOptions::curveEaseInOut;
        std::shared_ptr<Group> group;
    };
    struct Captured {
        std::weak_ptr<UIView> view;
        const UIView* identity;
        Property property;
        Sample from;
    };
    struct Capture {
        bool suppress = false;
        std::vector<Captured> changes;
    };
    struct Transition {
        double start = 0, duration = 0;
        std::uint64_t generation = 0;
    };

    const Track* trackFor(const UIView& view, Property property) const;
    double progress(const Track& track) const;
    Sample presentation(const UIView& view, Property property) const;
    static Sample model(const UIView& view, Property property);
    static bool same(Property property, const Sample& a, const Sample& b);
    void finish(const std::shared_ptr<Group>& group);
    void completeSoon(UIView::Completion completion, bool finished);
    void dropTrack(const UIView* view, Property property);

    bool enabled_ = true;
    std::vector<Capture> captures_;
    std::unordered_map<const UIView*, std::vector<Track>> tracks_;
    std::unordered_map<const UIView*, Transition> transitions_;
};
