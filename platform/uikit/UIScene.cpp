#include "platform/uikit/UIScene.h"

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>

ZB_REGISTER_CLASS(UIScene, NSObject) {}
ZB_REGISTER_CLASS(UIWindowScene, UIScene) {}

std::vector<std::shared_ptr<UIWindow>> UIWindowScene::windows() const {
    std::vector<std::shared_ptr<UIWindow>> result;
    for (const auto& w : windows_)
        if (auto window = w.lock())
            result.push_back(window);
    return result;
}

void UIWindowScene::addWindow(const std::shared_ptr<UIWindow>& window) {
    removeWindow(window.get());
    windows_.push_back(window);
}

void UIWindowScene::removeWindow(const UIWindow* window) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](const auto& w) { return w.expired() || w.lock().get() == window; }),
                   windows_.end());
}

std::shared_ptr<UIScreen> UIWindowScene::screen() const {
    return UIScreen::main();
}
