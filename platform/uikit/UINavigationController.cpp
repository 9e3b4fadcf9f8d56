/*
 * Keeps a stack of screens and shows the last one's view in a content view that lies beneath a
 * navigation bar. Pushing, popping and replacing edit stack_ first and then call showTop, which
 * hands the bar its items, swaps the views, sends the appearance calls and finishes either at once
 * or from a run loop task after a slide. shown_ is the screen placed in the content view and stays
 * empty until the first display, even when the stack is not. layoutContent sizes that screen and
 * ties the bar's large title to its scroll view.
 */
#include "platform/uikit/UINavigationController.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"

#include <algorithm>

ZB_REGISTER_CLASS(UINavigationController, UIViewController) {}

UINavigationController::UINavigationController()
    : bar_(std::make_shared<UINavigationBar>()) {}

UINavigationController::UINavigationController(const std::shared_ptr<UIViewController>& rootViewController)
    : UINavigationController() {
    if (rootViewController) {
        // Only the stack is filled here. navigationBar() later gives the bar its items, and
        // showFirstScreen() loads the screen's view.
        stack_.push_back(rootViewController);
        addChild(rootViewController);
    }
}

UINavigationController::~UINavigationController() {
    if (transition_)
        RunLoop::main().cancel(transition_);
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
    if (auto presented = presentedViewController())
        return presented;
    return topViewController();
}

const std::shared_ptr<UINavigationBar>& UINavigationController::navigationBar() {
    // Catches up with a root given to the constructor, before a shared_ptr owned this controller.
    // Only the counts are compared; showTop sets the items itself when the stack changes.
    if (bar_->items().size() != stack_.size() && !weak_from_this().expired())
        bar_->setItems([this] {
            std::vector<std::shared_ptr<UINavigationItem>> items;
            for (auto& vc : stack_)
                items.push_back(vc->navigationItem());
            return items;
        }());
    return bar_;
}

bool UINavigationController::isNavigationBarHidden() const {
    return bar_->isHidden();
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool) {
    bar_->setHidden(hidden);
    // Where the screen starts and its insets depend on whether the bar is hidden, so the content
    // needs a new layout as well.
    if (auto view = viewIfLoaded())
        view->setNeedsLayout();
}

void UINavigationController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                                                bool animated) {
    auto previous = topViewController();
    // The previous top is left out because showTop still needs it as the outgoing screen. The loop
    // walks a copy, so stack_ may change meanwhile.
    for (auto& old : std::vector(stack_))
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end() && old != previous)
            old->removeFromParent();
    stack_.clear();
    for (auto& vc : controllers) {
        // Nulls are skipped and a repeated controller keeps its first place: A, null, B, A becomes
        // A, B.
        if (!vc || std::find(stack_.begin(), stack_.end(), vc) != stack_.end())
            continue;
        stack_.push_back(vc);
        if (vc->parent().get() != this)
            addChild(vc);
    }
    bool stillThere = std::find(stack_.begin(), stack_.end(), previous) != stack_.end();
    showTop(previous, animated, !stillThere || previous != topViewController());
    if (previous && !stillThere && previous->parent().get() == this && previous != shown_.lock())
        previous->removeFromParent();
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller,
                                                bool animated) {
    if (!controller)
        return;
    // A controller with any parent, not just this one, or one being presented is refused with a
    // console line, and the stack stays as it was.
    if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end() || controller->parent() ||
        controller->presentingViewController()) {
        platform::consoleLine("Pushing " + controller->className() +
                              " that is already shown is not supported");
        return;
    }
    auto previous = topViewController();
    stack_.push_back(controller);
    addChild(controller);
    showTop(previous, animated, true);
}

std::shared_ptr<UIViewController> UINavigationController::popViewController(bool animated) {
    // The root cannot be popped; with one screen or none the result is null and nothing changes.
    if (stack_.size() <= 1)
        return nullptr;
    auto popped = stack_.back();
    stack_.pop_back();
    // Only the first half of leaving the parent: removeFromParent follows in showTop, after the
    // slide when there is one.
    popped->willMoveToParent(nullptr);
    showTop(popped, animated, false);
    return popped;
}

std::vector<std::shared_ptr<UIViewController>>
UINavigationController::popToRootViewController(bool animated) {
    if (stack_.size() <= 1)
        return {};
    auto top = stack_.back();
    // From A, B, C, D this returns B, C, D. B and C leave their parent at once, while D stays a
    // child until showTop is done with it, as it is the screen that moves away.
    std::vector<std::shared_ptr<UIViewController>> popped(stack_.begin() + 1, stack_.end());
    stack_.resize(1);
    for (auto& vc : popped)
        if (vc != top)
            vc->removeFromParent();
    top->willMoveToParent(nullptr);
    showTop(top, animated, false);
    return popped;
}

void UINavigationController::loadView() {
    auto view = std::make_shared<UIView>(UIScreen::main()->bounds());
    contentView_ = std::make_shared<UIView>(view->bounds());
    view->addSubview(contentView_);
    // Added after the content view, so the bar lies over the screens.
    view->addSubview(bar_);
    std::weak_ptr<NSObject> weak = weak_from_this();
    // The controller owns the bar and the bar owns this action, so the capture has to be weak to
    // avoid a cycle.
    bar_->setBackAction([weak] {
        if (auto self = weak.lock())
            static_cast<UINavigationController&>(*self).popViewController(true);
    });
    setView(view);
}

void UINavigationController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Called for its effect: it gives the bar its items if the counts differ.
    navigationBar();
}

// NOTE: viewDidLoad leaves the first screen's view alone; it loads here, when the controller
// is about to appear or is laid out, so that what the screen sets up in its own viewDidLoad
// comes after this controller's (and a subclass's) viewDidLoad.
void UINavigationController::showFirstScreen() {
    auto top = topViewController();
    // Does nothing while a shown screen is alive, so calling it on every layout is harmless.
    if (!top || !shown_.expired() || !viewIfLoaded())
        return;
    contentView_->addSubview(top->view());
    shown_ = top;
    layoutContent();
}

void UINavigationController::viewWillLayoutSubviews() {
    UIViewController::viewWillLayoutSubviews();
    showFirstScreen();
    layoutContent();
}

void UINavigationController::layoutContent() {
    auto view = viewIfLoaded();
    if (!view)
        return;
    CGRect b = view->bounds();
    contentView_->setFrame(b);
    // What is laid out against the safe area stays below the bar with its large title all
    // shown, so that nothing moves while content scrolls under it.
    const CGFloat barBottom = bar_->isHidden() ? 0 : view->safeAreaInsets().top + bar_->expandedHeight();
    // With a top safe area of 47, the value is 47 + 44 + 52 = 143 with a large title, 91 without
    // one and 0 when the bar is hidden, however far the content has scrolled.
    contentView_->setBarInsets({barBottom, 0, 0, 0});
    auto shown = shown_.lock();
    auto v = shown ? shown->viewIfLoaded() : nullptr;
    if (!v || transition_) {
        // The moving screens are placed by the transition.
        placeBar();
        return;
    }
    // As on the platform, every edge of a screen extends by default: under a translucent bar
    // (a see-through one too), and under an opaque bar only when the screen asks for it;
    // otherwise the screen starts below the bar.
    bool underBar = bar_->isTranslucent() || shown->extendedLayoutIncludesOpaqueBars();
    CGFloat top = underBar ? 0 : barBottom;
    // The height shrinks by the same amount as the top moves, so the bottom edge stays put: in a
    // view 800 high with the bar ending at 143, the screen is 657 high.
    v->setFrame({0, top, b.width(), b.height() - top});
    // Below an opaque bar nothing could show where a collapsing title left room.
    if (underBar) {
        observeContent(v, barBottom);
    } else {
        // The inset has to be cleared first, because forgetContent drops the reference to the
        // scroll view.
        if (auto old = observed_.lock())
            old->setBarContentInset({});
        forgetContent();
    }
    placeBar();
}

// Uses the bar's current height rather than the expanded one, so the scroll handler can resize the
// bar without laying out the screen again.
void UINavigationController::placeBar() {
    auto view = viewIfLoaded();
    if (!view || bar_->isHidden())
        return;
    const CGFloat width = view->bounds().width();
    bar_->setFrame({0, view->safeAreaInsets().top, width, bar_->sizeThatFits({width, 0}).height});
}

void UINavigationController::observeContent(const std::shared_ptr<UIView>& screenView,
                                            CGFloat expandedBarBottom) {
    auto view = viewIfLoaded();
    // Where the screen's own layout puts its scroll view decides whether it is under the bar.
    screenView->layoutIfNeeded();
    auto scroll = std::dynamic_pointer_cast<UIScrollView>(screenView);
    // Unless the screen's view is itself a scroll view, the first visible direct subview that is
    // one and starts at or above the expanded bar's bottom is taken. With that bottom at 143, a
    // top of 143 qualifies and 200 does not. Deeper views are not searched.
    for (std::size_t i = 0; !scroll && i < screenView->subviews().size(); ++i) {
        auto candidate = std::dynamic_pointer_cast<UIScrollView>(screenView->subviews()[i]);
        if (candidate && !candidate->isHidden() &&
            candidate->convertRect(candidate->bounds(), view.get()).minY() <= expandedBarBottom)
            scroll = candidate;
    }
    if (!scroll) {
        forgetContent();
        return;
    }
    auto old = observed_.lock();
    if (old && old != scroll)
        old->setContainerScrollHandler(nullptr);
    observed_ = scroll;
    const CGFloat top = scroll->convertRect(scroll->bounds(), view.get()).minY();
    // Only the overlap is inset: with the bar ending at 143, a scroll view starting at 100 gets
    // 43, and one starting at 143 gets 0.
    scroll->setBarContentInset({std::max<CGFloat>(0, expandedBarBottom - top), 0, 0, 0});
    // This runs on each layout of a screen under the bar, so the handler is installed only when
    // the scroll view is a different one.
    if (old != scroll) {
        std::weak_ptr<NSObject> weak = weak_from_this();
        scroll->setContainerScrollHandler([weak](UIScrollView& s) {
            if (auto self = weak.lock()) {
                auto& navigation = static_cast<UINavigationController&>(*self);
                navigation.followContent(s);
                navigation.placeBar();
            }
        });
    }
    followContent(*scroll);
}

void UINavigationController::forgetContent() {
    if (auto old = observed_.lock())
        old->setContainerScrollHandler(nullptr);
    observed_.reset();
    // With nothing to follow, the large title goes back to its full height instead of staying
    // where the last content left it.
    bar_->setLargeTitleShownHeight(UINavigationBar::largeTitleHeight);
}

void UINavigationController::followContent(const UIScrollView& scroll) {
    // The large title goes under the bar as far as the content has scrolled from its top,
    // and stretches as far as it is pulled down past it.
    const CGFloat scrolled = scroll.contentOffset().y - scroll.minimumContentOffset().y;
    // If the minimum offset is -143, an offset of -123 means 20 scrolled and 32 points shown,
    // while -163 shows 72. Beyond 52 scrolled the result is negative, and the bar raises it to 0.
    bar_->setLargeTitleShownHeight(bar_->showsLargeTitle() ? UINavigationBar::largeTitleHeight - scrolled
                                                           : UINavigationBar::largeTitleHeight);
}

// Expects stack_ to be changed already, with previous being the top before that change. pushing
// only picks the direction of the slide; whether previous has left is worked out from the stack.
void UINavigationController::showTop(const std::shared_ptr<UIViewController>& previous, bool animated,
                                     bool pushing) {
    auto self = sharedAs<UINavigationController>();
    auto top = topViewController();
    if (!weak_from_this().expired())
        bar_->setItems([this] {
            std::vector<std::shared_ptr<UINavigationItem>> items;
            for (auto& vc : stack_)
                items.push_back(vc->navigationItem());
            return items;
        }());
    bool popped = previous && std::find(stack_.begin(), stack_.end(), previous) == stack_.end();
    auto view = viewIfLoaded();
    // With no view loaded or the same screen on top there is nothing to swap, so only a popped
    // screen's parent link is dealt with. showFirstScreen shows the top later.
    if (!view || top == previous) {
        if (popped)
            previous->removeFromParent();
        return;
    }
    if (transition_) {
        // A new change while one moves: the old one lands at once.
        RunLoop::main().cancel(transition_);
        transition_ = 0;
        // The function is moved out before it runs because it clears transitionFinish_ itself.
        // Running it here also sends the old end-of-appearance calls before the new begin calls
        // below.
        if (auto pending = std::move(transitionFinish_))
            pending();
    }
    bool onScreen = isVisible() || view->window();
    bool timed = animated && onScreen && UIView::areAnimationsEnabled();
    if (top) {
        auto topView = top->view();
        if (topView->superview() != contentView_)
            contentView_->addSubview(topView);
        else
            contentView_->bringSubviewToFront(topView);
    }
    // layoutContent places the screen in shown_, and does so only while no transition is marked as
    // running. It therefore comes before the slide, which takes the resulting frame as its resting
    // place.
    shown_ = top;
    layoutContent();
    if (onScreen) {
        if (top)
            top->beginAppearanceTransition(true, timed);
        if (previous)
            previous->beginAppearanceTransition(false, timed);
        // Its viewWillAppear may have changed how the screen extends under the bar.
        layoutContent();
    }
    // NOTE: the stored finish holds the controller weakly, or the two would keep each other alive.
    auto finish = [weak = std::weak_ptr<UINavigationController>(self), top, previous, popped, onScreen] {
        auto self = weak.lock();
        if (!self)
            return;
        // Cleared before layoutContent is called below, which would otherwise place just the bar
        // and leave the screen alone.
        self->transition_ = 0;
        self->transitionFinish_ = nullptr;
        // The view is taken out only if it is still in the content view, so one that has since
        // been moved elsewhere is left there.
        if (previous && previous != top)
            if (auto v = previous->viewIfLoaded(); v && v->superview() == self->contentView_)
                v->removeFromSuperview();
        self->layoutContent();
        if (onScreen) {
            if (previous)
                previous->endAppearanceTransition();
            if (top)
                top->endAppearanceTransition();
        }
        // Completes the parent change: a popped screen leaves its parent, otherwise the top screen
        // is told that it has arrived.
        if (popped)
            previous->removeFromParent();
        else if (top && top->parent() == self)
            top->didMoveToParent(self);
    };
    if (!timed) {
        finish();
        return;
    }
    CGFloat w = view->bounds().width();
    auto topView = top ? top->viewIfLoaded() : nullptr;
    auto previousView = previous ? previous->viewIfLoaded() : nullptr;
    // When popping, the outgoing view has to lie above the one it uncovers as it slides away.
    if (!pushing && previousView)
        contentView_->bringSubviewToFront(previousView);
    if (topView) {
        CGRect rest = topView->frame();
        // At a width of 390, a push brings the new view in from 390 and moves the old one to -130;
        // a pop brings the lower view from -130 and moves the old one out to 390.
        topView->setFrame(rest.offsetBy(pushing ? w : -w / 3, 0));
        UIView::animate(pushDuration, [topView, rest] { topView->setFrame(rest); });
    }
    if (previousView) {
        CGRect from = previousView->frame();
        UIView::animate(pushDuration, [previousView, from, pushing, w] {
            previousView->setFrame(from.offsetBy(pushing ? -w / 3 : w, 0));
        });
    }
    // Kept so that a new change can finish this one early. The scheduled task also holds the
    // controller strongly, so it lives until the slide ends, or until the task is cancelled.
    transitionFinish_ = finish;
    transition_ =
        RunLoop::main().schedule(RunLoop::main().now() + pushDuration, [self, finish] { finish(); });
}

void UINavigationController::forwardAppearance(bool isAppearing, bool animated, bool begin) {
    // The first screen has to be in place before shown_ is read, or it would miss its first
    // appearance call.
    if (isAppearing && begin)
        showFirstScreen();
    // The calls go to the screen actually displayed, which need not be the top of the stack before
    // the first display.
    auto top = shown_.lock();
    if (!top)
        return;
    if (begin)
        top->beginAppearanceTransition(isAppearing, animated);
    else
        top->endAppearanceTransition();
}

std::shared_ptr<UIViewController> UINavigationController::childForStatusBarStyle() const {
    return topViewController();
}

UIInterfaceOrientationMask UINavigationController::supportedInterfaceOrientations() const {
    // The top screen decides; the base class answers only when the stack is empty.
    if (auto top = topViewController())
        return top->supportedInterfaceOrientations();
    return UIViewController::supportedInterfaceOrientations();
}
