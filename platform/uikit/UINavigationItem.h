#pragma once

#include "platform/foundation/Object.h"
#include "platform/uikit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the navigation bar shows while its screen is on top: the title and the bar-button items.
class UINavigationItem : public NSObject {
    ZB_OBJECT(UINavigationItem)
public:
    enum class LargeTitleDisplayMode { automatic, always, never };

    UINavigationItem() = default;
    explicit UINavigationItem(std::optional<std::string> title)
        : title_(std::move(title)) {}

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::shared_ptr<UIBarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    const std::shared_ptr<UIBarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    // The item shown on the next screen's bar to come back to this one.
    const std::shared_ptr<UIBarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);
    LargeTitleDisplayMode largeTitleDisplayMode() const { return largeTitleDisplayMode_; }
    void setLargeTitleDisplayMode(LargeTitleDisplayMode mode);

    // The bar that shows the item hears of every change.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    void notify();

    std::optional<std::string> title_;
    std::shared_ptr<UIBarButtonItem> left_;
    std::shared_ptr<UIBarButtonItem> right_;
    std::shared_ptr<UIBarButtonItem> back_;
    bool hidesBackButton_ = false;
    LargeTitleDisplayMode largeTitleDisplayMode_ = LargeTitleDisplayMode::automatic;
    std::function<void()> changed_;
};
