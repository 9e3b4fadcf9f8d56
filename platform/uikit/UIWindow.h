#pragma once

#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIView.h"

#include <memory>

// The window: the root of a view tree, holding the root view controller strongly. Its
// view hierarchy is the root's view with the views of presented screens on top.
class UIWindow : public UIView {
    ZB_OBJECT(UIWindow)
public:
    UIWindow(); // the main screen's bounds
    explicit UIWindow(const CGRect& frame);
    ~UIWindow() override;

    const std::shared_ptr<UIViewController>& rootViewController() const { return rootViewController_; }
    // Replacing the root closes whatever the old root presents and releases the old root and
    // its stack. On a visible window the new root's view loads and appears at once.
    void setRootViewController(std::shared_ptr<UIViewController> controller);

    // Shows the window and makes it the application's key window.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;

    std::shared_ptr<UIWindowScene> windowScene() const { return windowScene_.lock(); }
    void setWindowScene(const std::shared_ptr<UIWindowScene>& scene);
    std::shared_ptr<UIScreen> screen() const;

    // Touch delivery from the harness or the desktop, in window coordinates: hit testing, then
    // the gesture recognisers of the touched view and its ancestors, then the views' touch
    // methods (a touch that a recogniser recognises is cancelled for the views).
    void touchBegan(int touchId, CGPoint location);
    void touchMoved(int touchId, CGPoint location);
    void touchEnded(int touchId, CGPoint location);
    void touchCancelled(int touchId);

    // Lays out the whole tree (the renderer calls this before drawing a frame).
    void layoutTree();

    void setHidden(bool hidden) override;
    void setFrame(const CGRect& frame) override;
    std::shared_ptr<UIResponder> nextResponder() const override;

private:
    struct ActiveTouch;
    std::shared_ptr<ActiveTouch> beginTouch(int touchId, CGPoint location);
    void deliver(int touchId, CGPoint location, UITouch::Phase phase);

    std::shared_ptr<UIViewController> rootViewController_;
    // Weak, so that a window released while its application is being destroyed leaves it alone.
    std::weak_ptr<UIApplication> application_;
    std::weak_ptr<UIWindowScene> windowScene_;
    std::vector<std::shared_ptr<ActiveTouch>> touches_;
};
