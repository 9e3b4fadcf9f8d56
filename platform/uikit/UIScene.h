#pragma once

#include "platform/foundation/Object.h"
#include "platform/uikit/Forward.h"
#include "platform/uikit/WindowList.h"

#include <memory>
#include <vector>

// A connected scene of the application and its activation state.
class UIScene : public NSObject {
    ZB_OBJECT(UIScene)
public:
    enum class ActivationState { unattached, foregroundActive, foregroundInactive, background };

    UIScene() = default;
    ActivationState activationState() const { return activationState_; }
    void setActivationState(ActivationState state) { activationState_ = state; }

private:
    ActivationState activationState_ = ActivationState::unattached;
};

// A scene that shows windows.
class UIWindowScene : public UIScene {
    ZB_OBJECT(UIWindowScene)
public:
    UIWindowScene() = default;
    // The windows of the scene, held weakly: the application or a screen owns them.
    std::vector<std::shared_ptr<UIWindow>> windows() const;
    void addWindow(const std::shared_ptr<UIWindow>& window);
    void removeWindow(const UIWindow* window);
    std::shared_ptr<UIScreen> screen() const;

private:
    WindowList windows_;
};
