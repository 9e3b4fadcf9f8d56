/*
 * Hosts the root controller's view and turns raw touch points into calls on gesture recognisers
 * and views. Showing, hiding and replacing the root wrap the change in a begin and an end
 * appearance call, and a replacement made while the window is hidden waits for setHidden(false) to
 * load the view. All four touch entry points go through deliver, which keeps one ActiveTouch per
 * id in touches_ until it ends or is cancelled. Hit testing happens only when a touch begins, so
 * its later phases reach the same view and recognisers wherever the finger goes.
 */
#include "platform/uikit/UIWindow.h"

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIViewController.h"

#include <algorithm>

ZB_REGISTER_CLASS(UIWindow, UIView) {}

// One finger from began to ended or cancelled. The view and recognisers are held strongly, so they
// outlive their removal from the tree while the touch lasts.
struct UIWindow::ActiveTouch {
    int id = 0;
    std::shared_ptr<UITouch> touch;
    std::shared_ptr<UIView> view;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers;
    // Once set, the view hears nothing more of this touch; the recognisers still do.
    bool viewCancelled = false;
};

UIWindow::UIWindow()
    : UIWindow(UIScreen::main()->bounds()) {}

UIWindow::UIWindow(const CGRect& frame)
    : UIView(frame) {
    // Starting hidden makes the first setHidden(false) a real change, which is what loads the
    // root's view and makes it appear.
    UIView::setHidden(true);
}

UIWindow::~UIWindow() {
    // The raw pointer is passed because no shared pointer to this window can be made any more in
    // its destructor.
    if (auto app = application_.lock())
        app->unregisterWindow(this);
    if (auto scene = windowScene_.lock())
        scene->removeWindow(this);
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    if (controller == rootViewController_)
        return;
    // Keeps the old root alive until its closing appearance call below, after the member has been
    // overwritten.
    auto old = rootViewController_;
    bool visible = !isHidden();
    if (old) {
        old->tearDownPresentations();
        if (visible && old->isViewLoaded())
            old->beginAppearanceTransition(false, false);
    }
    rootViewController_ = controller;
    if (controller && visible) {
        auto view = controller->view();
        view->setFrame(bounds());
        // Index 0 puts the root's view beneath whatever other subviews the window has.
        insertSubview(view, 0);
        controller->beginAppearanceTransition(true, false);
    }
    if (old) {
        // The view may have been moved to another parent meanwhile; it is taken out only if it is
        // still here.
        if (auto view = old->viewIfLoaded(); view && view->superview().get() == this)
            view->removeFromSuperview();
        if (visible)
            old->endAppearanceTransition();
    }
    if (controller && visible)
        controller->endAppearanceTransition();
    markScreenNeedsRedraw();
}

void UIWindow::setHidden(bool hidden) {
    bool wasHidden = isHidden();
    UIView::setHidden(hidden);
    // Setting the same value again must not repeat the appearance calls.
    if (wasHidden == hidden || !rootViewController_)
        return;
    auto root = rootViewController_;
    if (!hidden) {
        auto view = root->view();
        view->setFrame(bounds());
        if (view->superview().get() != this)
            insertSubview(view, 0);
        root->beginAppearanceTransition(true, false);
        root->endAppearanceTransition();
    } else if (root->isViewLoaded()) {
        // Hiding leaves the root's view in the window, so showing again finds it there and skips
        // the insertion.
        root->beginAppearanceTransition(false, false);
        root->endAppearanceTransition();
    }
}

void UIWindow::makeKeyAndVisible() {
    makeKeyWindow();
    setHidden(false);
}

// Needs a window already owned by a shared pointer, so it can't be called from a constructor. A
// scene set earlier is kept; only a window without one takes the application's.
void UIWindow::makeKeyWindow() {
    auto self = sharedAs<UIWindow>();
    auto app = UIApplication::shared();
    app->registerWindow(self);
    application_ = app;
    if (!windowScene_.lock())
        setWindowScene(app->windowScene());
    app->setKeyWindow(self);
}

bool UIWindow::isKeyWindow() const {
    return UIApplication::shared()->keyWindow().get() == this;
}

void UIWindow::setWindowScene(const std::shared_ptr<UIWindowScene>& scene) {
    // Leaves the old scene before joining the new one; a null scene only detaches the window.
    if (auto old = windowScene_.lock())
        old->removeWindow(this);
    windowScene_ = scene;
    if (scene)
        scene->addWindow(sharedAs<UIWindow>());
}

std::shared_ptr<UIScreen> UIWindow::screen() const {
    return UIScreen::main();
}

void UIWindow::setFrame(const CGRect& frame) {
    UIView::setFrame(frame);
    if (rootViewController_)
        rootViewController_->relayoutPresentations(bounds());
}

void UIWindow::layoutTree() {
    // Presented screens are repositioned first, so that the layout pass that follows works from
    // their new frames.
    if (rootViewController_)
        rootViewController_->relayoutPresentations(bounds());
    layoutIfNeeded();
}

std::shared_ptr<UIResponder> UIWindow::nextResponder() const {
    return UIApplication::shared();
}

// Touches.

void UIWindow::touchBegan(int touchId, CGPoint location) {
    deliver(touchId, location, UITouch::Phase::began);
}
void UIWindow::touchMoved(int touchId, CGPoint location) {
    deliver(touchId, location, UITouch::Phase::moved);
}
void UIWindow::touchEnded(int touchId, CGPoint location) {
    deliver(touchId, location, UITouch::Phase::ended);
}
void UIWindow::touchCancelled(int touchId) {
    deliver(touchId, {}, UITouch::Phase::cancelled);
}

namespace {
// Counting ended lets a recogniser that succeeds on the lifting of the finger still take the touch
// from the view.
bool recognizing(const UIGestureRecognizer& r) {
    auto s = r.state();
    return s == UIGestureRecognizer::State::began || s == UIGestureRecognizer::State::changed ||
           s == UIGestureRecognizer::State::ended;
}

template <typename Receiver>
void send(Receiver& receiver, UITouch::Phase phase, const UITouchList& list, UIEvent* event) {
    switch (phase) {
    case UITouch::Phase::began:
        receiver.touchesBegan(list, event);
        break;
    case UITouch::Phase::moved:
    case UITouch::Phase::stationary:
        receiver.touchesMoved(list, event);
        break;
    case UITouch::Phase::ended:
        receiver.touchesEnded(list, event);
        break;
    case UITouch::Phase::cancelled:
        receiver.touchesCancelled(list, event);
        break;
    }
}
} // namespace

std::shared_ptr<UIWindow::ActiveTouch> UIWindow::beginTouch(int touchId, CGPoint location) {
    // Layout comes first so that the hit test works on current frames. When nothing is hit no
    // record is made, and the later phases of that id are ignored.
    layoutTree();
    auto hit = hitTest(location, nullptr);
    if (!hit)
        return nullptr;
    auto active = std::make_shared<ActiveTouch>();
    active->id = touchId;
    active->touch = std::make_shared<UITouch>();
    active->touch->setView(hit);
    active->touch->setWindow(sharedAs<UIWindow>());
    active->view = hit;
    // A control takes its own taps: tap recognisers above it do not see them.
    bool aboveControl = false;
    // The flag is raised only after a control's own recognisers are collected, so those stay. For
    // a label in a button in a list, taps on the label and button are kept, a tap recogniser on
    // the list is dropped, and its other recognisers still take part.
    for (auto v = hit; v; v = v->superview()) {
        for (auto& r : v->gestureRecognizers()) {
            if (r->isEnabled() && !(aboveControl && dynamic_cast<UITapGestureRecognizer*>(r.get())))
                active->recognizers.push_back(r);
        }
        if (dynamic_cast<UIControl*>(v.get()))
            aboveControl = true;
    }
    touches_.push_back(active);
    return active;
}

void UIWindow::deliver(int touchId, CGPoint location, UITouch::Phase phase) {
    auto self = sharedAs<UIWindow>(); // a touch may close the screen that holds this window
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const auto& t) { return t->id == touchId; });
    std::shared_ptr<ActiveTouch> active = it == touches_.end() ? nullptr : *it;
    // An id that begins again without having ended gets its old touch cancelled first, so the
    // earlier receivers are not left waiting for an end.
    if (phase == UITouch::Phase::began) {
        if (active)
            deliver(touchId, {}, UITouch::Phase::cancelled);
        active = beginTouch(touchId, location);
    }
    if (!active)
        return;
    auto& touch = active->touch;
    double now = RunLoop::main().now();
    touch->setTimestamp(now);
    touch->setPhase(phase);
    // A cancellation carries no real point, so the touch keeps its last location.
    if (phase != UITouch::Phase::cancelled)
        touch->setWindowLocation(location);
    UIEvent event;
    event.setTimestamp(now);
    UITouchList list{touch};

    // Recognisers go before the view, so one that recognises in this phase can claim the touch
    // before the view hears of it.
    for (auto& r : std::vector(active->recognizers))
        send(*r, phase, list, &event);
    // Once a recogniser has the gesture, the view hears that its touch was cancelled.
    if (!active->viewCancelled) {
        bool taken = std::any_of(active->recognizers.begin(), active->recognizers.end(),
                                 [](const auto& r) { return r->cancelsTouchesInView() && recognizing(*r); });
        if (taken) {
            active->viewCancelled = true;
            // At began the view has heard nothing yet, so there is nothing to cancel. For a tap
            // recognised at ended, the view had its began and now gets cancelled in place of
            // ended.
            if (phase != UITouch::Phase::began) {
                touch->setPhase(UITouch::Phase::cancelled);
                active->view->touchesCancelled(list, &event);
            }
        } else {
            send(*active->view, phase, list, &event);
        }
    }
    // Tests the parameter, not the touch's phase, which may just have been changed to cancelled.
    // Erasing by value rather than through `it` matters because handlers can start or finish other
    // touches and shift the vector.
    if (phase == UITouch::Phase::ended || phase == UITouch::Phase::cancelled) {
        for (auto& r : active->recognizers)
            r->reset();
        touches_.erase(std::remove(touches_.begin(), touches_.end(), active), touches_.end());
    }
}
