/*
 * Keeps the state of a bar button and passes its taps on. The setters defined here store the new
 * value first and then call notify(), so a handler that reads the item back sees the change. Title
 * attributes are searched on the item and then on one shared appearance proxy.
 */
#include "platform/uikit/UIBarButtonItem.h"

#include "platform/uikit/UIImage.h"

ZB_REGISTER_CLASS(UIBarButtonItem, NSObject) {}

UIBarButtonItem::UIBarButtonItem(std::optional<std::string> title, Style style, const ObjectPtr& target,
                                 Selector action)
    : title_(std::move(title))
    , style_(style)
    , target_(target)
    , action_(std::move(action)) {}

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIImage> image, Style style, const ObjectPtr& target,
                                 Selector action)
    : image_(std::move(image))
    , style_(style)
    , target_(target)
    , action_(std::move(action)) {}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::appearance() {
    // Made on the first call and kept for the rest of the run. Changing it calls the proxy's own
    // handler, not those of the items that draw on it.
    static auto proxy = std::make_shared<UIBarButtonItem>();
    return proxy;
}

void UIBarButtonItem::notify() {
    if (changed_)
        changed_();
}

void UIBarButtonItem::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    notify();
}

void UIBarButtonItem::setImage(std::shared_ptr<UIImage> image) {
    image_ = std::move(image);
    notify();
}

void UIBarButtonItem::setStyle(Style style) {
    style_ = style;
    notify();
}

void UIBarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    notify();
}

void UIBarButtonItem::setTintColor(std::shared_ptr<UIColor> color) {
    tintColor_ = std::move(color);
    notify();
}

void UIBarButtonItem::setTitleTextAttributes(std::optional<NSAttributedString::Attributes> attributes,
                                             UIControl::State state) {
    // Passing nothing removes the entry, so lookups fall through again. An empty attribute set is
    // stored and counts as the item's own, which hides the proxy's.
    if (attributes)
        attributes_[state] = std::move(*attributes);
    else
        attributes_.erase(state);
    notify();
}

std::optional<NSAttributedString::Attributes>
UIBarButtonItem::titleTextAttributes(UIControl::State state) const {
    auto it = attributes_.find(state);
    if (it == attributes_.end())
        return std::nullopt;
    return it->second;
}

NSAttributedString::Attributes UIBarButtonItem::effectiveTitleTextAttributes(UIControl::State state) const {
    // The fallback to normal happens within one item before the proxy is asked. An item with
    // normal attributes alone, asked for highlighted, uses its normal ones even if the proxy has
    // highlighted ones.
    auto lookup = [state](const UIBarButtonItem& item) -> const NSAttributedString::Attributes* {
        auto it = item.attributes_.find(state);
        if (it == item.attributes_.end())
            it = item.attributes_.find(UIControl::normal);
        return it == item.attributes_.end() ? nullptr : &it->second;
    };
    if (const auto* own = lookup(*this))
        return *own;
    auto proxy = appearance();
    // On the proxy itself a second search would only repeat the first.
    if (proxy.get() != this)
        if (const auto* shared = lookup(*proxy))
            return *shared;
    return {};
}

bool UIBarButtonItem::sendAction() {
    // The locked pointer keeps the target alive until perform() returns, even if the action drops
    // its last other owner.
    auto target = target_.lock();
    if (!enabled_ || !target || action_.empty())
        return false;
    return target->perform(action_, shared_from_this());
}
