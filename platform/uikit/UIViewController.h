#pragma once

#include "platform/uikit/Forward.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UITraitCollection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Bundle;

enum class UIModalPresentationStyle {
    automatic = -2, // a page sheet
    none = -1,
    fullScreen = 0,
    pageSheet,
    formSheet,
    currentContext,
    custom,
    overFullScreen,
    overCurrentContext,
    popover,
};
enum class UIModalTransitionStyle { coverVertical, flipHorizontal, crossDissolve, partialCurl };
enum class UIStatusBarStyle { defaultStyle, lightContent, darkContent };

// A screen: it owns its root view (loaded on first use, from the interface file named by
// nibName when there is one), its child screens and the screen it presents. Its parent and
// its presenter are weak.
class UIViewController : public UIResponder {
    ZB_OBJECT(UIViewController)
public:
    UIViewController();
    // The view will come from the interface file `nibName` (in `bundle`, the main bundle when
    // null) when it is first needed; no name: a plain view of the screen's size.
    UIViewController(std::optional<std::string> nibName, const Bundle* bundle);
    ~UIViewController() override;

    // The view, loaded first when needed (loadView, then viewDidLoad). The interface-file
    // loader's loadNibInto connects the file's view through setView.
    std::shared_ptr<UIView> view();
    std::shared_ptr<UIView> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded();
    void setView(std::shared_ptr<UIView> view);
    const std::optional<std::string>& nibName() const { return nibName_; }
    const Bundle* nibBundle() const { return nibBundle_; }
    // For screens made by class name (storyboard scenes): where the view will come from.
    void setNibName(std::optional<std::string> nibName, const Bundle* bundle) {
        nibName_ = std::move(nibName);
        nibBundle_ = bundle;
    }

    // Life cycle, in the platform's order; overrides call the base version.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    // Whether the screen is on display now (between did-appear and will-disappear).
    bool isVisible() const;

    // Traits: every live screen hears of an appearance change.
    std::shared_ptr<UITraitCollection> traitCollection() const;
    virtual void traitCollectionDidChange(const std::shared_ptr<UITraitCollection>& previous) {}

    // Status bar.
    virtual UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyle::defaultStyle; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // The child whose preference counts instead of this screen's (none: this screen's).
    virtual std::shared_ptr<UIViewController> childForStatusBarStyle() const { return nullptr; }
    void setNeedsStatusBarAppearanceUpdate();

    // Orientations this screen allows; the window also asks the application delegate.
    virtual UIInterfaceOrientationMask supportedInterfaceOrientations() const;

    // Navigation.
    std::shared_ptr<UINavigationItem> navigationItem();
    const std::optional<std::string>& title() const { return title_; }
    virtual void setTitle(std::optional<std::string> title);
    // The nearest navigation / tab bar controller among the parents (the presenters' not included).
    std::shared_ptr<UINavigationController> navigationController() const;
    std::shared_ptr<UITabBarController> tabBarController() const;
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    bool extendedLayoutIncludesOpaqueBars() const { return extendedLayoutIncludesOpaqueBars_; }
    // Whether the view reaches under an opaque navigation bar too (it always does under a translucent one).
    void setExtendedLayoutIncludesOpaqueBars(bool value);

    // Containment.
    std::shared_ptr<UIViewController> parent() const;
    const std::vector<std::shared_ptr<UIViewController>>& children() const { return children_; }
    void addChild(const std::shared_ptr<UIViewController>& child);
    void removeFromParent();
    virtual void willMoveToParent(const std::shared_ptr<UIViewController>& parent) {}
    virtual void didMoveToParent(const std::shared_ptr<UIViewController>& parent) {}

    // Modal presentation. A screen that already presents another refuses a new one without
    // effect (one console line). The completion runs once the transition has finished, timed
    // by the run loop (at once when not animated).
    using Completion = std::function<void()>;
    void present(const std::shared_ptr<UIViewController>& controller, bool animated,
                 Completion completion = {});
    // On a presenter: closes everything above it; on a presented screen: closes it (and
    // whatever it presents). Nothing presented and not presented: only the completion runs.
    void dismiss(bool animated, Completion completion = {});
    std::shared_ptr<UIViewController> presentedViewController() const;
    // The screen that presented this one, or one of its parents'.
    std::shared_ptr<UIViewController> presentingViewController() const;
    UIModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(UIModalPresentationStyle style) { modalPresentationStyle_ = style; }
    UIModalTransitionStyle modalTransitionStyle() const { return modalTransitionStyle_; }
    void setModalTransitionStyle(UIModalTransitionStyle style) { modalTransitionStyle_ = style; }
    // A modal screen in presentation cannot be swiped away.
    bool isModalInPresentation() const { return modalInPresentation_; }
    void setModalInPresentation(bool modal) { modalInPresentation_ = modal; }
    // On tablets, for alerts and popovers; null otherwise.
    std::shared_ptr<UIPopoverPresentationController> popoverPresentationController();
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    // The style this screen is shown with once `automatic` is resolved for the device.
    UIModalPresentationStyle effectivePresentationStyle() const;

    // Transition lengths, in seconds on the run loop's clock.
    static constexpr double modalTransitionDuration = 0.35;
    static constexpr double crossDissolveTransitionDuration = 0.35;

    std::shared_ptr<UIResponder> nextResponder() const override;

    // Appearance plumbing for containers (navigation and tab bar controllers) and the
    // window: each call happens once per change; repeated calls are ignored.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    // Delivers a trait change to this screen, its children and what it presents.
    void propagateTraitChange(const std::shared_ptr<UITraitCollection>& previous);
    // The window the screen's view is in (empty when not shown).
    std::shared_ptr<UIWindow> viewWindow() const;

protected:
    // Containers forward appearance to the screens they show.
    virtual void forwardAppearance(bool isAppearing, bool animated, bool begin) {}
    virtual UIModalPresentationStyle resolveAutomaticStyle() const;
    // Whether the screen gets a popover presentation controller on a tablet.
    virtual bool usesPopoverOnTablet() const;

private:
    friend class UIWindow;
    enum class Appearance { disappeared, appearing, appeared, disappearing };

    UIViewController* host() const;
    // The view that stands for this screen among the window's subviews.
    std::shared_ptr<UIView> windowLayer() const;
    CGRect presentedFrame(const CGRect& windowBounds) const;
    void dismissPresented(bool animated, Completion completion);
    // Closes what this screen presents at once, without its reappearance (the window swaps it out).
    void tearDownPresentations();
    void relayoutPresentations(const CGRect& windowBounds);

    std::optional<std::string> nibName_;
    const Bundle* nibBundle_ = nullptr;
    std::shared_ptr<UIView> view_;
    bool loadingView_ = false;
    std::optional<std::string> title_;
    std::shared_ptr<UINavigationItem> navigationItem_;
    bool hidesBottomBarWhenPushed_ = false;
    bool extendedLayoutIncludesOpaqueBars_ = false;
    // The parent is weak; the raw pointer finds it while a container is still being constructed.
    std::weak_ptr<UIViewController> parent_;
    UIViewController* parentRaw_ = nullptr;
    std::vector<std::shared_ptr<UIViewController>> children_;

    std::shared_ptr<UIViewController> presented_;
    std::weak_ptr<UIViewController> presenting_;
    std::shared_ptr<UIView> presentationContainer_;
    bool covered_ = false; // a full-screen presentation took this screen's view out of the window
    std::vector<Completion> pendingDismissCompletions_;
    UIModalPresentationStyle modalPresentationStyle_ = UIModalPresentationStyle::automatic;
    UIModalTransitionStyle modalTransitionStyle_ = UIModalTransitionStyle::coverVertical;
    bool modalInPresentation_ = false;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    std::shared_ptr<UIPopoverPresentationController> popover_;

    Appearance appearance_ = Appearance::disappeared;
    bool appearanceAnimated_ = false;
    std::shared_ptr<UITraitCollection> lastTraits_;
};
