/*
 * Registers the scene classes and forwards a window scene's window calls to its window list.
 */
#include "platform/uikit/UIScene.h"

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

ZB_REGISTER_CLASS(UIScene, NSObject) {}
ZB_REGISTER_CLASS(UIWindowScene, UIScene) {}

std::vector<std::shared_ptr<UIWindow>> UIWindowScene::windows() const {
    return windows_.windows();
}

void UIWindowScene::addWindow(const std::shared_ptr<UIWindow>& window) {
    windows_.add(window);
}

void UIWindowScene::removeWindow(const UIWindow* window) {
    windows_.remove(window);
}

// Each window scene reports the same shared main screen, not one of its own.
std::shared_ptr<UIScreen> UIWindowScene::screen() const {
    return UIScreen::main();
}
