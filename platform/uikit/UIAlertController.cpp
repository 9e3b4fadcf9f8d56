#include "platform/uikit/UIAlertController.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

#include <algorithm>

ZB_REGISTER_CLASS(UIAlertController, UIViewController) {
    c.method("alertActionTapped:", [](NSObject& self, const ObjectPtr& sender) {
        static_cast<UIAlertController&>(self).actionButtonTapped(sender);
    });
}

namespace {
constexpr CGFloat panelWidth = 270;
constexpr CGFloat buttonHeight = 44;
constexpr CGFloat margin = 16;
constexpr int firstButtonTag = 1000;
} // namespace

UIAlertController::UIAlertController() {
    setModalTransitionStyle(UIModalTransitionStyle::crossDissolve);
}

UIAlertController::UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                                     Style preferredStyle)
    : alertTitle_(std::move(title))
    , message_(std::move(message))
    , style_(preferredStyle) {
    setModalTransitionStyle(UIModalTransitionStyle::crossDissolve);
}

UIAlertController::~UIAlertController() = default;

UIModalPresentationStyle UIAlertController::resolveAutomaticStyle() const {
    return UIModalPresentationStyle::overFullScreen;
}

void UIAlertController::addAction(const std::shared_ptr<UIAlertAction>& action) {
    if (action)
        actions_.push_back(action);
}

void UIAlertController::loadView() {
    auto view = std::make_shared<UIView>(UIScreen::main()->bounds());
    view->setBackgroundColor(std::make_shared<UIColor>(0, 0, 0, 0.2));
    panel_ = std::make_shared<UIView>();
    panel_->setBackgroundColor(UIColor::systemBackground());
    panel_->layer().setCornerRadius(14);
    panel_->setClipsToBounds(true);
    view->addSubview(panel_);
    auto addLabel = [&](const std::optional<std::string>& text, std::shared_ptr<UIFont> font) {
        if (!text || text->empty())
            return;
        auto label = std::make_shared<UILabel>();
        label->setText(text);
        label->setFont(std::move(font));
        label->setTextColor(UIColor::label());
        label->setTextAlignment(NSTextAlignment::center);
        label->setNumberOfLines(0);
        panel_->addSubview(label);
    };
    addLabel(alertTitle_, UIFont::systemFont(17, UIFont::Weight::semibold));
    addLabel(message_, UIFont::systemFont(13));
    auto self = shared_from_this();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const auto& action = actions_[i];
        auto button = std::make_shared<UIButton>(UIButton::ButtonType::system);
        button->setTitle(action->title(), UIControl::normal);
        button->setTitleColor(action->style() == UIAlertAction::Style::destructive ? UIColor::systemRed()
                                                                                   : UIColor::systemBlue(),
                              UIControl::normal);
        bool bold = action == preferred_ || (!preferred_ && action->style() == UIAlertAction::Style::cancel);
        if (button->titleLabel())
            button->titleLabel()->setFont(
                UIFont::systemFont(17, bold ? UIFont::Weight::semibold : UIFont::Weight::regular));
        button->setEnabled(action->isEnabled());
        button->setTag(firstButtonTag + static_cast<int>(i));
        button->addTarget(self, "alertActionTapped:", UIControl::touchUpInside);
        panel_->addSubview(button);
    }
    setView(view);
}

void UIAlertController::viewWillLayoutSubviews() {
    UIViewController::viewWillLayoutSubviews();
    auto view = viewIfLoaded();
    if (!view || !panel_)
        return;
    CGFloat y = margin + 4;
    std::vector<std::shared_ptr<UIView>> buttons;
    for (auto& sub : panel_->subviews()) {
        if (auto label = std::dynamic_pointer_cast<UILabel>(sub)) {
            CGSize s = label->sizeThatFits({panelWidth - 2 * margin, 10000});
            label->setFrame({margin, y, panelWidth - 2 * margin, s.height});
            y += s.height + 4;
        } else {
            buttons.push_back(sub);
        }
    }
    y += margin - 4;
    // Two buttons stand side by side, in the order they were added; more are stacked.
    if (buttons.size() == 2) {
        buttons[0]->setFrame({0, y, panelWidth / 2, buttonHeight});
        buttons[1]->setFrame({panelWidth / 2, y, panelWidth / 2, buttonHeight});
        y += buttonHeight;
    } else {
        for (auto& b : buttons) {
            b->setFrame({0, y, panelWidth, buttonHeight});
            y += buttonHeight;
        }
    }
    CGRect bounds = view->bounds();
    panel_->setFrame({(bounds.width() - panelWidth) / 2, (bounds.height() - y) / 2, panelWidth, y});
}

void UIAlertController::actionButtonTapped(const ObjectPtr& sender) {
    auto button = std::dynamic_pointer_cast<UIView>(sender);
    if (!button)
        return;
    std::size_t index = static_cast<std::size_t>(button->tag() - firstButtonTag);
    if (index < actions_.size())
        tapAction(actions_[index]);
}

void UIAlertController::tapAction(const std::shared_ptr<UIAlertAction>& action) {
    if (closing_ || !action || !action->isEnabled() ||
        std::find(actions_.begin(), actions_.end(), action) == actions_.end())
        return;
    closing_ = true;
    dismiss(true, [action] {
        if (action->handler())
            action->handler()(action);
    });
}
