/*
 * Holds what an alert's button shows and the handler it runs; the alert controller reads these
 * values to build the button and calls the handler after closing.
 */
#pragma once

#include "platform/foundation/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// A button of an alert and what it does once the alert has closed.
class UIAlertAction : public NSObject {
    ZB_OBJECT(UIAlertAction)
public:
    enum class Style { defaultStyle, cancel, destructive };
    using Handler = std::function<void(const std::shared_ptr<UIAlertAction>& action)>;

    UIAlertAction() = default;
    UIAlertAction(std::optional<std::string> title, Style style, Handler handler = {})
        : title_(std::move(title))
        , style_(style)
        , handler_(std::move(handler)) {}

    const std::optional<std::string>& title() const { return title_; }
    Style style() const { return style_; }
    const Handler& handler() const { return handler_; }
    bool isEnabled() const { return enabled_; }
    // Read when the button is built and again at the tap, so disabling the action late still stops
    // its handler.
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    std::optional<std::string> title_;
    Style style_ = Style::defaultStyle;
    // May be empty, so test it before calling: an empty std::function throws.
    Handler handler_;
    bool enabled_ = true;
};
