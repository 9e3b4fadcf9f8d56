#pragma once

#include "platform/foundation/Object.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIControl.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// A button of a navigation bar. Its target is weak: a screen that goes away takes its
// actions with it. Title attributes not set on an item come from appearance().
class UIBarButtonItem : public NSObject {
    ZB_OBJECT(UIBarButtonItem)
public:
    enum class Style { plain, bordered, done };

    UIBarButtonItem() = default;
    UIBarButtonItem(std::optional<std::string> title, Style style, const ObjectPtr& target, Selector action);
    UIBarButtonItem(std::shared_ptr<UIImage> image, Style style, const ObjectPtr& target, Selector action);

    // The proxy whose title attributes every item without its own uses.
    static std::shared_ptr<UIBarButtonItem> appearance();

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image);
    Style style() const { return style_; }
    void setStyle(Style style);
    ObjectPtr target() const { return target_.lock(); }
    void setTarget(const ObjectPtr& target) { target_ = target; }
    const Selector& action() const { return action_; }
    void setAction(Selector action) { action_ = std::move(action); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    const std::shared_ptr<UIColor>& tintColor() const { return tintColor_; }
    void setTintColor(std::shared_ptr<UIColor> color);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    void setTitleTextAttributes(std::optional<NSAttributedString::Attributes> attributes,
                                UIControl::State state);
    // The item's own attributes for the state; none when not set.
    std::optional<NSAttributedString::Attributes> titleTextAttributes(UIControl::State state) const;
    // The attributes in force: the item's own, else the appearance proxy's (normal standing
    // in for a state that has none).
    NSAttributedString::Attributes effectiveTitleTextAttributes(UIControl::State state) const;

    // A tap: sends the action to the target with the item as argument; false when the
    // target has gone or does not answer the action.
    bool sendAction();

    // The bar that shows the item hears of every change.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    void notify();

    std::optional<std::string> title_;
    std::shared_ptr<UIImage> image_;
    Style style_ = Style::plain;
    std::weak_ptr<NSObject> target_;
    Selector action_;
    bool enabled_ = true;
    std::shared_ptr<UIColor> tintColor_;
    int tag_ = 0;
    std::map<UIControl::State, NSAttributedString::Attributes> attributes_;
    std::function<void()> changed_;
};
