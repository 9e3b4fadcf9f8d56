#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIViewController.h"

#include <functional>
#include <memory>
#include <vector>

// A stack of screens under a navigation bar; it owns the screens (bottom first) and shows the top one.
class UINavigationController : public UIViewController {
    ZB_OBJECT(UINavigationController)
public:
    UINavigationController();
    explicit UINavigationController(const std::shared_ptr<UIViewController>& rootViewController);
    ~UINavigationController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                            bool animated = false);
    std::shared_ptr<UIViewController> topViewController() const;
    // The screen presented over the navigation controller if there is one, else the top of the stack.
    std::shared_ptr<UIViewController> visibleViewController() const;

    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // The popped screen; none when only the root is left.
    std::shared_ptr<UIViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewController(bool animated);

    const std::shared_ptr<UINavigationBar>& navigationBar();
    bool isNavigationBarHidden() const;
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // Length of a push or pop, in seconds on the run loop's clock.
    static constexpr double pushDuration = 0.35;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    std::shared_ptr<UIViewController> childForStatusBarStyle() const override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    void forwardAppearance(bool isAppearing, bool animated, bool begin) override;

private:
    friend class UINavigationBar;
    void showTop(const std::shared_ptr<UIViewController>& previous, bool animated, bool pushing);
    // Puts the top screen's view in, loading it, when nothing is shown yet.
    void showFirstScreen();
    void layoutContent();
    void placeBar();
    // The shown screen's content scroll view (its view, or a subview that reaches up under the
    // bar or to its bottom) keeps clear of the bar at rest, and the large title follows it as it
    // scrolls. One pinned below the bar stays where it is while the bar collapses above it.
    void observeContent(const std::shared_ptr<UIView>& screenView, CGFloat expandedBarBottom);
    void followContent(const UIScrollView& scroll);
    // No scroll view drives the bar: the large title shows whole.
    void forgetContent();

    std::vector<std::shared_ptr<UIViewController>> stack_;
    std::shared_ptr<UINavigationBar> bar_;
    std::shared_ptr<UIView> contentView_;
    std::weak_ptr<UIViewController> shown_;
    std::weak_ptr<UIScrollView> observed_;
    RunLoop::TaskId transition_ = 0;
    std::function<void()> transitionFinish_;
};
