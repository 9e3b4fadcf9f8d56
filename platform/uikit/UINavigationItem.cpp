/*
 * Holds the bar content of one screen. Each setter stores its value and then calls notify, which
 * runs the installed change handler, so the value is already in place when the handler reads the
 * item.
 */
#include "platform/uikit/UINavigationItem.h"

#include "platform/uikit/UIBarButtonItem.h"

ZB_REGISTER_CLASS(UINavigationItem, NSObject) {}

// Calling an empty std::function would throw, so an item without a handler changes silently.
void UINavigationItem::notify() {
    if (changed_)
        changed_();
}

void UINavigationItem::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    notify();
}

void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    left_ = std::move(item);
    notify();
}

void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    right_ = std::move(item);
    notify();
}

void UINavigationItem::setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    back_ = std::move(item);
    notify();
}

void UINavigationItem::setHidesBackButton(bool hides) {
    hidesBackButton_ = hides;
    notify();
}

void UINavigationItem::setLargeTitleDisplayMode(LargeTitleDisplayMode mode) {
    largeTitleDisplayMode_ = mode;
    notify();
}
