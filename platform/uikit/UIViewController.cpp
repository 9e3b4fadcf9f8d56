/*
 * Holds a screen's view, its place in a tree of child controllers and the stack of screens
 * presented over it. The view is loaded on first use. Presenting and dismissing go through the top
 * of the parent chain: links and containers are set up first, the appearance calls begin, the
 * animation runs, and a closing step ends the appearance calls and runs the completions. That step
 * runs at once without animation, otherwise from the run loop after the animation's duration. The
 * appearance state ties it together: beginAppearanceTransition and endAppearanceTransition act
 * only on a real change of state, so a transition can be reversed midway.
 */
#include "platform/uikit/UIViewController.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/SheetPullGestureRecognizer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/NibValue.h"
#include "platform/uikit/nib/UINib.h"

#include <algorithm>

namespace nib = platform::nib;

// Maps property names found in a nib to the setters. Going through the setters keeps their side
// effects, such as the title also reaching the navigation item.
ZB_REGISTER_CLASS(UIViewController, UIResponder) {
    c.property("title", [](UIViewController& vc, const Value& v) { vc.setTitle(nib::stringValue(v)); });
    c.property("isModalInPresentation",
               [](UIViewController& vc, const Value& v) { vc.setModalInPresentation(nib::boolValue(v)); });
    c.property("hidesBottomBarWhenPushed", [](UIViewController& vc, const Value& v) {
        vc.setHidesBottomBarWhenPushed(nib::boolValue(v));
    });
    c.property("modalPresentationStyle", [](UIViewController& vc, const Value& v) {
        using S = UIModalPresentationStyle;
        vc.setModalPresentationStyle(nib::enumValue<S>(v, {{"automatic", S::automatic},
                                                           {"fullScreen", S::fullScreen},
                                                           {"pageSheet", S::pageSheet},
                                                           {"formSheet", S::formSheet},
                                                           {"overFullScreen", S::overFullScreen},
                                                           {"overCurrentContext", S::overCurrentContext},
                                                           {"currentContext", S::currentContext}}));
    });
    c.property("modalTransitionStyle", [](UIViewController& vc, const Value& v) {
        using T = UIModalTransitionStyle;
        vc.setModalTransitionStyle(
            nib::enumValue<T>(v, {{"coverVertical", T::coverVertical}, {"crossDissolve", T::crossDissolve}}));
    });
}

UIViewController::UIViewController() = default;

UIViewController::UIViewController(std::optional<std::string> nibName, const Bundle* bundle)
    : nibName_(std::move(nibName))
    , nibBundle_(bundle) {}

// Children and the view can be held elsewhere and outlive this object, so their links back are cut
// here. A child's raw parent pointer would otherwise dangle, and host() follows it unchecked.
UIViewController::~UIViewController() {
    for (auto& child : children_) {
        child->parent_.reset();
        child->parentRaw_ = nullptr;
    }
    if (view_)
        view_->setOwningViewController(nullptr);
}

// The view.

std::shared_ptr<UIView> UIViewController::view() {
    // The flag stops recursion: a loadView that asks for view() before setting one gets null back
    // instead of starting another load.
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        if (!view_)
            setView(std::make_shared<UIView>(UIScreen::main()->bounds()));
        loadingView_ = false;
        // Recorded before viewDidLoad, so that the first beginAppearanceTransition reports a trait
        // change only if the traits really differ from those the view was loaded under.
        lastTraits_ = traitCollection();
        viewDidLoad();
    }
    return view_;
}

void UIViewController::loadViewIfNeeded() {
    view();
}

// The owner link moves with the view: the old view forgets this controller before the new one
// learns of it. Null is accepted and leaves the controller unloaded, so the next view() loads
// again.
void UIViewController::setView(std::shared_ptr<UIView> view) {
    if (view_ == view)
        return;
    if (view_)
        view_->setOwningViewController(nullptr);
    view_ = std::move(view);
    if (view_)
        view_->setOwningViewController(sharedAs<UIViewController>());
}

void UIViewController::loadView() {
    if (nibName_)
        loadNibInto(*this, *nibName_, nibBundle_); // on failure the screen gets a plain view
}

// True only between the end of an appearance and the start of a disappearance; it is still false
// during viewWillAppear and already false during viewWillDisappear.
bool UIViewController::isVisible() const {
    return appearance_ == Appearance::appeared;
}

std::shared_ptr<UIWindow> UIViewController::viewWindow() const {
    return view_ ? view_->window() : nullptr;
}

// Traits and status bar.

std::shared_ptr<UITraitCollection> UIViewController::traitCollection() const {
    return UITraitCollection::current();
}

void UIViewController::propagateTraitChange(const std::shared_ptr<UITraitCollection>& previous) {
    // The callbacks may run code that drops this controller or changes its children. Hence the
    // strong reference to self, the copied child list and the copied presented pointer.
    auto self = sharedAs<UIViewController>();
    if (isViewLoaded()) {
        // Updating this first keeps beginAppearanceTransition from reporting the same change
        // again. A controller without a loaded view gets no callback, but its children and
        // presented screen are still visited.
        lastTraits_ = traitCollection();
        traitCollectionDidChange(previous);
    }
    for (auto& child : std::vector(children_))
        child->propagateTraitChange(previous);
    if (auto presented = presented_)
        presented->propagateTraitChange(previous);
}

void UIViewController::setNeedsStatusBarAppearanceUpdate() {
    UIView::markScreenNeedsRedraw();
}

UIInterfaceOrientationMask UIViewController::supportedInterfaceOrientations() const {
    return DeviceProfile::current().idiom == UIUserInterfaceIdiom::pad
               ? UIInterfaceOrientationMask::all
               : UIInterfaceOrientationMask::allButUpsideDown;
}

// Navigation.

std::shared_ptr<UINavigationItem> UIViewController::navigationItem() {
    // Created on first request from the current title; afterwards setTitle keeps the two in step.
    if (!navigationItem_)
        navigationItem_ = std::make_shared<UINavigationItem>(title_);
    return navigationItem_;
}

void UIViewController::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    navigationItem()->setTitle(title_);
}

void UIViewController::setExtendedLayoutIncludesOpaqueBars(bool value) {
    if (value == extendedLayoutIncludesOpaqueBars_)
        return;
    extendedLayoutIncludesOpaqueBars_ = value;
    // The container places the screen's view by it.
    if (auto container = parent())
        if (auto view = container->viewIfLoaded())
            view->setNeedsLayout();
}

// The search starts at the parent, so a navigation controller never finds itself, and the nearest
// enclosing one wins. The tab bar lookup below works the same way.
std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
    for (auto p = parent(); p; p = p->parent())
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(p))
            return nav;
    return nullptr;
}

std::shared_ptr<UITabBarController> UIViewController::tabBarController() const {
    for (auto p = parent(); p; p = p->parent())
        if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(p))
            return tabs;
    return nullptr;
}

// Containment.

std::shared_ptr<UIViewController> UIViewController::parent() const {
    if (auto p = parent_.lock())
        return p;
    // Covers a child added while its parent was being constructed: the weak link could not be made
    // then, but the raw one finds the parent once a shared pointer owns it. Until then the result
    // is null.
    if (parentRaw_)
        return std::static_pointer_cast<UIViewController>(parentRaw_->weak_from_this().lock());
    return nullptr;
}

// Adding null, itself or a child it already has does nothing. A child of another parent is taken
// out there first, so a controller is in one child list at a time. Only willMoveToParent is called
// here, not didMoveToParent.
void UIViewController::addChild(const std::shared_ptr<UIViewController>& child) {
    if (!child || child.get() == this || child->parentRaw_ == this)
        return;
    child->removeFromParent();
    children_.push_back(child);
    child->parentRaw_ = this;
    // The parent may still be under construction: then only the raw link is set.
    auto self = std::static_pointer_cast<UIViewController>(weak_from_this().lock());
    child->parent_ = self;
    child->willMoveToParent(self);
}

void UIViewController::removeFromParent() {
    UIViewController* p = parentRaw_;
    if (!p)
        return;
    // The parent's list may hold the last reference, so this one keeps the controller alive
    // through the erase and the callback.
    auto self = sharedAs<UIViewController>();
    auto& list = p->children_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    // Both links go before the callback, so that parent() is already null when didMoveToParent
    // runs. The view stays wherever it is in the view tree.
    parent_.reset();
    parentRaw_ = nullptr;
    didMoveToParent(nullptr);
}

// Modal presentation.

// The top of the parent chain, which does the presenting for all its children. Raw links, so
// that the question can be asked from a destructor too.
UIViewController* UIViewController::host() const {
    auto* top = const_cast<UIViewController*>(this);
    while (top->parentRaw_)
        top = top->parentRaw_;
    return top;
}

// Every controller in one containment tree gives the same answer here, since the link is kept only
// on the top one. presentingViewController works likewise.
std::shared_ptr<UIViewController> UIViewController::presentedViewController() const {
    return host()->presented_;
}

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const {
    return host()->presenting_.lock();
}

UIModalPresentationStyle UIViewController::resolveAutomaticStyle() const {
    return UIModalPresentationStyle::pageSheet;
}

UIModalPresentationStyle UIViewController::effectivePresentationStyle() const {
    return modalPresentationStyle_ == UIModalPresentationStyle::automatic ? resolveAutomaticStyle()
                                                                          : modalPresentationStyle_;
}

// Tests the style as set, not the resolved one, so automatic never counts as a popover.
bool UIViewController::usesPopoverOnTablet() const {
    return modalPresentationStyle_ == UIModalPresentationStyle::popover;
}

// Null off the pad or for any other style. The object is made on first request and kept, so
// settings made before presenting are still there later.
std::shared_ptr<UIPopoverPresentationController> UIViewController::popoverPresentationController() {
    if (DeviceProfile::current().idiom != UIUserInterfaceIdiom::pad || !usesPopoverOnTablet())
        return nullptr;
    if (!popover_)
        popover_ = std::make_shared<UIPopoverPresentationController>();
    return popover_;
}

// The view that stands for this screen directly in the window: the container for a presented
// screen, the plain view otherwise. Covering and uncovering move this one in and out.
std::shared_ptr<UIView> UIViewController::windowLayer() const {
    if (presentationContainer_)
        return presentationContainer_;
    return view_;
}

// Works out where the presented view sits in bounds b; styles other than the sheets and popover
// fill it.
CGRect UIViewController::presentedFrame(const CGRect& b) const {
    auto style = effectivePresentationStyle();
    bool sheet = style == UIModalPresentationStyle::pageSheet ||
                 style == UIModalPresentationStyle::formSheet || style == UIModalPresentationStyle::popover;
    if (!sheet)
        return b;
    UIEdgeInsets safe = UIScreen::main()->safeAreaInsets();
    // With bounds 1024 by 1366 and a top inset of 24, a page sheet is 704 wide and 1366 - 24 - 40
    // = 1302 high, at x 160 and y 44, leaving 20 below. A form sheet or popover is 540 by 620,
    // centred at x 242 and y 373.
    if (DeviceProfile::current().idiom == UIUserInterfaceIdiom::pad) {
        CGFloat width = style == UIModalPresentationStyle::pageSheet ? std::min(b.width(), 704.0)
                                                                     : std::min(b.width(), 540.0);
        CGFloat height = style == UIModalPresentationStyle::pageSheet ? b.height() - safe.top - 40
                                                                      : std::min(b.height(), 620.0);
        CGFloat top =
            style == UIModalPresentationStyle::pageSheet ? safe.top + 20 : (b.height() - height) / 2;
        return {(b.width() - width) / 2, top, width, height};
    }
    // Phones show sheets full screen in landscape, and below the status bar in portrait.
    if (b.width() > b.height())
        return b;
    // With bounds 390 by 844 and a top inset of 47, the sheet starts at 57 and is 787 high,
    // reaching the bottom edge.
    CGFloat top = safe.top + 10;
    return {0, top, b.width(), b.height() - top};
}

// The host of this controller presents, whichever child was asked. A refused request changes
// nothing, and its completion does not run.
void UIViewController::present(const std::shared_ptr<UIViewController>& controller, bool animated,
                               Completion completion) {
    if (!controller)
        return;
    auto presenter = std::static_pointer_cast<UIViewController>(host()->shared_from_this());
    if (presenter->presented_) {
        platform::consoleLine("Attempt to present " + controller->className() + " on " + className() +
                              " which is already presenting " + presenter->presented_->className());
        return;
    }
    if (presenter->beingDismissed_) {
        platform::consoleLine("Attempt to present " + controller->className() + " on " + className() +
                              " while it is being dismissed");
        return;
    }
    // A controller can be in one place only: already presented, a child, in a window or the
    // presenter itself all rule it out.
    if (controller->presenting_.lock() || controller->parent() || controller->viewWindow() ||
        controller.get() == presenter.get()) {
        platform::consoleLine("Application tried to present modally a view controller " +
                              controller->className() + " that is already shown");
        return;
    }
    auto window = presenter->viewWindow();
    if (!window) {
        platform::consoleLine("Attempt to present " + controller->className() + " on " + className() +
                              " whose view is not in the window hierarchy");
        return;
    }

    // The links are set before the view is loaded below, so viewDidLoad can already ask for the
    // presenting controller.
    presenter->presented_ = controller;
    controller->presenting_ = presenter;
    controller->beingPresented_ = true;
    auto style = controller->effectivePresentationStyle();
    // With these styles the presenter's layer leaves the window once the new screen is in, and the
    // presenter gets disappearance calls. Under the other styles it stays in the window and hears
    // nothing.
    bool covers =
        style == UIModalPresentationStyle::fullScreen || style == UIModalPresentationStyle::currentContext;
    bool sheet = style == UIModalPresentationStyle::pageSheet ||
                 style == UIModalPresentationStyle::formSheet || style == UIModalPresentationStyle::popover;

    // The container fills the window and holds the presented view, so dimming, fading and removal
    // all act on one layer. For sheets it is the dark backdrop as well.
    auto container = std::make_shared<UIView>(window->bounds());
    if (sheet)
        container->setBackgroundColor(std::make_shared<UIColor>(0, 0, 0, 0.4));
    if (style == UIModalPresentationStyle::pageSheet || style == UIModalPresentationStyle::formSheet)
        container->addGestureRecognizer(std::make_shared<SheetPullGestureRecognizer>(controller));
    controller->presentationContainer_ = container;
    auto view = controller->view();
    CGRect final = controller->presentedFrame(window->bounds());
    view->setFrame(final);
    container->addSubview(view);
    window->addSubview(container);

    bool timed = animated && UIView::areAnimationsEnabled();
    // By now the view is in the window at its final frame, so viewWillAppear sees the real
    // geometry; the starting position for the slide is set only afterwards.
    controller->beginAppearanceTransition(true, timed);
    if (covers)
        presenter->beginAppearanceTransition(false, timed);

    // The captured pointers keep both controllers alive until this has run, even if the rest of
    // the program lets go of them during the animation.
    auto finish = [presenter, controller, covers, completion = std::move(completion)] {
        controller->beingPresented_ = false;
        // The window may have turned while the screen came in.
        if (auto window = controller->viewWindow(); window && controller->presentationContainer_) {
            // relayoutPresentations leaves the view's frame alone while beingPresented_ is set, so
            // a turn of the window is caught up with here.
            controller->presentationContainer_->setFrame(window->bounds());
            controller->view_->setFrame(controller->presentedFrame(window->bounds()));
        }
        // A dismissal that began meanwhile takes over the appearance calls.
        if (controller->beingDismissed_) {
            if (completion)
                completion();
            return;
        }
        // An unanimated dismissal may have come and gone during the animation. The presenter then
        // no longer has this controller as its presented one and must stay in the window; the
        // endAppearanceTransition below finds nothing to end.
        if (covers && presenter->presented_ == controller) {
            presenter->covered_ = true;
            if (auto layer = presenter->windowLayer())
                layer->removeFromSuperview();
            presenter->endAppearanceTransition();
        }
        controller->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (!timed) {
        finish();
        return;
    }
    double duration = controller->modalTransitionStyle_ == UIModalTransitionStyle::crossDissolve
                          ? crossDissolveTransitionDuration
                          : modalTransitionDuration;
    if (controller->modalTransitionStyle_ == UIModalTransitionStyle::crossDissolve) {
        // The value set outside the block lands at once and becomes the starting point; the block
        // then animates from it.
        container->setAlpha(0);
        UIView::animate(duration, [container] { container->setAlpha(1); });
    } else {
        // The slide starts just below the window: with a height of 844 and a final top of 57 the
        // offset is 787, which puts the top edge at 844.
        view->setFrame(final.offsetBy(0, window->bounds().height() - final.minY()));
        UIView::animate(duration, [view, final] { view->setFrame(final); });
    }
    // Scheduled apart from the animation, so the closing step comes even if the view's animation
    // is ended early.
    RunLoop::main().schedule(RunLoop::main().now() + duration, std::move(finish));
}

// If the host has something presented, that goes; otherwise the host itself is dismissed by its
// presenter. With A presenting B and B presenting C, dismiss on A removes B and C, while on B or C
// it removes only C. With nothing to dismiss the completion runs at once.
void UIViewController::dismiss(bool animated, Completion completion) {
    UIViewController* h = host();
    std::shared_ptr<UIViewController> presenter =
        h->presented_ ? std::static_pointer_cast<UIViewController>(h->weak_from_this().lock())
                      : h->presenting_.lock();
    if (!presenter) {
        if (completion)
            completion();
        return;
    }
    presenter->dismissPresented(animated, std::move(completion));
}

void UIViewController::dismissPresented(bool animated, Completion completion) {
    auto first = presented_;
    if (!first)
        return;
    // A second request while the first is running starts nothing; its completion waits on the
    // outgoing controller and is run by the first request's closing step.
    if (first->beingDismissed_) {
        if (completion)
            first->pendingDismissCompletions_.push_back(std::move(completion));
        return;
    }
    auto self = sharedAs<UIViewController>();
    // Everything stacked above this controller leaves with it, listed from the nearest to the top.
    // The list also keeps them alive once the links are cut.
    std::vector<std::shared_ptr<UIViewController>> chain;
    for (auto vc = first; vc; vc = vc->presented_)
        chain.push_back(vc);
    auto top = chain.back();
    bool timed = animated && UIView::areAnimationsEnabled();
    for (auto& vc : chain)
        vc->beingDismissed_ = true;
    // The top screen hears first. Screens already covered have disappeared before, so the call
    // does nothing for them.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->beginAppearanceTransition(false, timed);
    // The presenter comes back when it had left the screen, or was leaving it for this presentation.
    bool reappear = covered_ || appearance_ == Appearance::disappearing;
    // The covered layer has to be back in the window before the appearance calls and the
    // animation, or nothing would show behind the leaving screen. It takes the current bounds
    // because the window may have turned; relayoutPresentations resizes a root view only while it
    // is in the window.
    if (covered_) {
        if (auto window = first->presentationContainer_ ? first->presentationContainer_->window() : nullptr) {
            auto layer = windowLayer();
            layer->setFrame(window->bounds());
            window->insertSubview(layer, first->presentationContainer_);
        }
    }
    if (reappear)
        beginAppearanceTransition(true, timed);
    // Only the top screen is seen leaving; the ones between go at once.
    for (auto& vc : chain)
        if (vc != top && vc->presentationContainer_)
            vc->presentationContainer_->setHidden(true);

    auto finish = [self, chain, reappear, completion = std::move(completion)] {
        std::vector<Completion> completions;
        // Unwinds from the top down. Each controller's links and flags are cleared before its
        // endAppearanceTransition, so viewDidDisappear sees it as no longer presented and it can
        // be presented again later.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            auto& vc = *it;
            if (vc->presentationContainer_)
                vc->presentationContainer_->removeFromSuperview();
            vc->presentationContainer_.reset();
            vc->covered_ = false;
            vc->presented_.reset();
            vc->presenting_.reset();
            vc->beingDismissed_ = false;
            vc->endAppearanceTransition();
            for (auto& c : vc->pendingDismissCompletions_)
                completions.push_back(std::move(c));
            vc->pendingDismissCompletions_.clear();
        }
        // Cleared before the completions below, so that one of them can present the next screen;
        // until this point present() would refuse it.
        self->presented_.reset();
        self->covered_ = false;
        if (reappear)
            self->endAppearanceTransition();
        if (completion)
            completion();
        for (auto& c : completions)
            c();
    };
    if (!timed) {
        finish();
        return;
    }
    double duration = top->modalTransitionStyle_ == UIModalTransitionStyle::crossDissolve
                          ? crossDissolveTransitionDuration
                          : modalTransitionDuration;
    auto container = top->presentationContainer_;
    auto view = top->view_;
    // Only the top screen's style decides how the whole stack leaves. Without a view there is
    // nothing to slide, so the container fades instead.
    if (top->modalTransitionStyle_ == UIModalTransitionStyle::crossDissolve || !view) {
        UIView::animate(duration, [container] { container->setAlpha(0); });
    } else {
        CGRect from = view->frame();
        // The distance from the view's top to the container's bottom: 844 - 57 = 787 moves it just
        // out of sight.
        CGFloat drop = container->bounds().height() - from.minY();
        UIView::animate(duration, [view, from, drop] { view->setFrame(from.offsetBy(0, drop)); });
    }
    RunLoop::main().schedule(RunLoop::main().now() + duration, std::move(finish));
}

// Removes the whole stack at once, without animation or completions. This controller gets no
// appearance calls of its own, only the presented ones do.
void UIViewController::tearDownPresentations() {
    std::vector<std::shared_ptr<UIViewController>> chain;
    for (auto vc = presented_; vc; vc = vc->presented_)
        chain.push_back(vc);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        auto& vc = *it;
        // Begin and end are paired so each visible screen gets both disappearance calls. If one is
        // already disappearing the begin is ignored and the end finishes it; a covered one hears
        // nothing.
        vc->beginAppearanceTransition(false, false);
        if (vc->presentationContainer_)
            vc->presentationContainer_->removeFromSuperview();
        vc->presentationContainer_.reset();
        vc->endAppearanceTransition();
        vc->presented_.reset();
        vc->presenting_.reset();
        vc->covered_ = false;
    }
    presented_.reset();
    covered_ = false;
}

void UIViewController::relayoutPresentations(const CGRect& windowBounds) {
    // Applies only to a view placed directly in the window with no container, that is, a root. A
    // view nested in another is left to its parent's layout.
    if (view_ && view_->superview() && view_->superview() == view_->window() && !presentationContainer_)
        view_->setFrame(windowBounds);
    for (auto vc = presented_; vc; vc = vc->presented_) {
        if (vc->presentationContainer_) {
            vc->presentationContainer_->setFrame(windowBounds);
            // A view in mid-transition keeps its animated frame. An arriving one is placed by the
            // closing step of present(), and a leaving one is about to be removed.
            if (vc->view_ && !vc->beingPresented_ && !vc->beingDismissed_)
                vc->view_->setFrame(vc->presentedFrame(windowBounds));
        } else if (vc->view_ && vc->covered_) {
            vc->view_->setFrame(windowBounds);
        }
    }
}

// Appearance.

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    // Holds the controller through the overridable callbacks, which might release it.
    auto self = sharedAs<UIViewController>();
    if (isAppearing) {
        // A repeated call in the same direction is ignored, but the opposite direction is taken up
        // even midway. Appearing then disappearing gives viewWillAppear, viewWillDisappear and
        // viewDidDisappear, with no viewDidAppear.
        if (appearance_ == Appearance::appearing || appearance_ == Appearance::appeared)
            return;
        loadViewIfNeeded();
        auto now = traitCollection();
        // Catches traits that changed while the controller was out of reach of
        // propagateTraitChange, and reports them before viewWillAppear. The new value is stored
        // first, so a nested call would not report it twice.
        if (lastTraits_ && !(*lastTraits_ == *now)) {
            auto previous = lastTraits_;
            lastTraits_ = now;
            traitCollectionDidChange(previous);
        }
        lastTraits_ = now;
        appearance_ = Appearance::appearing;
        // Remembered so that the matching did-call passes on the same flag as the will-call.
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
        // Children follow after the controller's own callback; the last argument is true for the
        // beginning of a transition and false for its end.
        forwardAppearance(true, animated, true);
    } else {
        if (appearance_ == Appearance::disappearing || appearance_ == Appearance::disappeared)
            return;
        appearance_ = Appearance::disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
        forwardAppearance(false, animated, true);
    }
}

// Finishes whichever transition is open and does nothing if none is. The state changes before the
// callback, so isVisible() is already true inside viewDidAppear.
void UIViewController::endAppearanceTransition() {
    auto self = sharedAs<UIViewController>();
    if (appearance_ == Appearance::appearing) {
        appearance_ = Appearance::appeared;
        viewDidAppear(appearanceAnimated_);
        forwardAppearance(true, appearanceAnimated_, false);
    } else if (appearance_ == Appearance::disappearing) {
        appearance_ = Appearance::disappeared;
        viewDidDisappear(appearanceAnimated_);
        forwardAppearance(false, appearanceAnimated_, false);
    }
}

std::shared_ptr<UIResponder> UIViewController::nextResponder() const {
    if (view_) {
        // The presentation container is skipped, so events from a presented screen go to its
        // presenter. A child whose view sits in its parent's view passes them to that superview;
        // one with no superview and no presenter falls through to its parent controller.
        if (auto sup = view_->superview(); sup && sup != presentationContainer_)
            return sup;
    }
    if (auto p = presenting_.lock())
        return p;
    return parent();
}
