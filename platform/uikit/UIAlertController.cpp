/*
 * Builds, lays out and closes alerts, phone action sheets and tablet popovers from one list of
 * actions. look() picks the form from the style and the device, loadView() makes the views for it,
 * and layoutParts() measures and places them on each layout pass. Each button carries its action's
 * index in its tag, which leads a tap from the registered selector back to tapAction(). Texts,
 * actions and the preferred action are read when the view loads, so they must be set before that.
 */
#include "platform/uikit/UIAlertController.h"

#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIScreen.h"

#include <algorithm>
#include <cmath>

// The selector names must match the strings given to addTarget() in addButton() and loadView(); a
// tap reaches the controller through them.
ZB_REGISTER_CLASS(UIAlertController, UIViewController) {
    c.method("alertActionTapped:", [](NSObject& self, const ObjectPtr& sender) {
        static_cast<UIAlertController&>(self).actionButtonTapped(sender);
    });
    c.method("alertBackgroundTapped:", [](NSObject& self, const ObjectPtr& sender) {
        static_cast<UIAlertController&>(self).backgroundTapped(sender);
    });
}

namespace {

constexpr CGFloat textMargin = 16;
constexpr CGFloat headerPadding = 14;
constexpr CGFloat groupCornerRadius = 13;
// A button's tag is this plus its action's index in actions_: the third action gets 1002.
// addButton(), button() and actionButtonTapped() must agree on it.
constexpr int firstButtonTag = 1000;

// One device pixel in points: at scale 3 a line is 1/3 point thick. The lower bound of 1 keeps a
// zero scale from dividing by zero.
CGFloat hairline() {
    return 1 / std::max<CGFloat>(1, UIScreen::main()->scale());
}

std::shared_ptr<UIView> makeHairline(const std::shared_ptr<UIView>& parent) {
    auto line = std::make_shared<UIView>();
    line->setBackgroundColor(UIColor::separator());
    // Lines take no touches, so a tap on one can still reach the button it crosses.
    line->setUserInteractionEnabled(false);
    parent->addSubview(line);
    return line;
}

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

// Presenting over the full screen keeps the screen beneath in place, so it shows through the
// translucent or clear background.
UIModalPresentationStyle UIAlertController::resolveAutomaticStyle() const {
    return UIModalPresentationStyle::overFullScreen;
}

// Null actions are dropped here, so the loops over actions_ can dereference each entry without a
// check.
void UIAlertController::addAction(const std::shared_ptr<UIAlertAction>& action) {
    if (action)
        actions_.push_back(action);
}

// An alert looks the same on every device; only an action sheet depends on the idiom, as a popover
// on a tablet and a sheet elsewhere.
UIAlertController::Look UIAlertController::look() const {
    if (style_ == Style::alert)
        return Look::alert;
    return DeviceProfile::current().idiom == UIUserInterfaceIdiom::pad ? Look::popover : Look::sheet;
}

// The first action with the cancel style wins. In a sheet or popover, a further cancel action is
// shown among the ordinary buttons.
std::shared_ptr<UIAlertAction> UIAlertController::cancelAction() const {
    for (const auto& action : actions_)
        if (action->style() == UIAlertAction::Style::cancel)
            return action;
    return nullptr;
}

UIAlertController::Group UIAlertController::makeGroup(const std::shared_ptr<UIView>& parent) {
    Group group;
    group.view = std::make_shared<UIView>();
    group.view->setBackgroundColor(UIColor::systemBackground());
    group.view->layer().setCornerRadius(look() == Look::alert ? 14 : groupCornerRadius);
    parent->addSubview(group.view);
    return group;
}

// The index counts in actions_, not within the group, so a cancel button standing alone in its
// group still carries the tag of its own action.
void UIAlertController::addButton(Group& group, std::size_t index) {
    const auto& action = actions_[index];
    const bool sheet = look() != Look::alert;
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::system);
    button->setTitle(action->title(), UIControl::normal);
    button->setTitleColor(action->style() == UIAlertAction::Style::destructive ? UIColor::systemRed()
                                                                               : UIColor::systemBlue(),
                          UIControl::normal);
    // One emphasis at a time: a preferred action takes the bold face away from the cancel action,
    // which has it only when none is preferred.
    const bool bold =
        action == preferred_ || (!preferred_ && action->style() == UIAlertAction::Style::cancel);
    if (button->titleLabel())
        button->titleLabel()->setFont(
            UIFont::systemFont(sheet ? 20 : 17, bold ? UIFont::Weight::semibold : UIFont::Weight::regular));
    button->setEnabled(action->isEnabled());
    button->setTag(firstButtonTag + static_cast<int>(index));
    button->addTarget(shared_from_this(), "alertActionTapped:", UIControl::touchUpInside);
    // One line is added for each button, in the same order, because layoutGroup() uses the same
    // index for both lists.
    group.hairlines.push_back(makeHairline(group.view));
    group.view->addSubview(button);
    group.buttons.push_back(button);
}

void UIAlertController::loadView() {
    auto view = std::make_shared<UIView>(UIScreen::main()->bounds());
    const Look shown = look();
    view->setBackgroundColor(shown == Look::popover ? UIColor::clear()
                                                    : std::make_shared<UIColor>(0, 0, 0, 0.2));
    if (shown != Look::alert) {
        // Beside an action sheet, a tap closes it as its cancel action would.
        auto outside = std::make_shared<UIButton>(UIButton::ButtonType::custom);
        // Added before the panels, so it lies beneath them and gets only the taps that land beside
        // them.
        outside->setFrame(view->bounds());
        outside->addTarget(shared_from_this(), "alertBackgroundTapped:", UIControl::touchUpInside);
        view->addSubview(outside);
    }
    if (shown == Look::popover) {
        arrow_ = std::make_shared<UIPopoverArrowView>();
        arrow_->setFillColor(UIColor::systemBackground());
        view->addSubview(arrow_);
    }
    main_ = makeGroup(view);
    // A missing or empty text makes no label, so it takes up no height in layoutGroup().
    auto addLabel = [&](const std::optional<std::string>& text, bool title) {
        if (!text || text->empty())
            return;
        auto label = std::make_shared<UILabel>();
        label->setText(text);
        if (shown == Look::alert)
            label->setFont(title ? UIFont::systemFont(17, UIFont::Weight::semibold) : UIFont::systemFont(13));
        else
            label->setFont(
                UIFont::systemFont(13, title ? UIFont::Weight::semibold : UIFont::Weight::regular));
        label->setTextColor(shown == Look::alert ? UIColor::label() : UIColor::secondaryLabel());
        label->setTextAlignment(NSTextAlignment::center);
        label->setNumberOfLines(0);
        main_.view->addSubview(label);
        main_.labels.push_back(label);
    };
    addLabel(alertTitle_, true);
    addLabel(message_, false);
    // Stays null for an alert, which keeps its cancel action in the main group. As actions_ holds
    // no nulls, the loop below then skips nothing.
    const auto cancel = shown == Look::alert ? nullptr : cancelAction();
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i] != cancel)
            addButton(main_, i);
    // The phone's cancel button stands apart, under the others; a popover has none.
    if (cancel && shown == Look::sheet) {
        cancel_ = makeGroup(view);
        const auto index =
            static_cast<std::size_t>(std::find(actions_.begin(), actions_.end(), cancel) - actions_.begin());
        addButton(cancel_, index);
    }
    if (shown == Look::popover)
        for (UIView* floating : {main_.view.get(), static_cast<UIView*>(arrow_.get())}) {
            floating->layer().setShadowOpacity(0.2f);
            floating->layer().setShadowRadius(12);
            floating->layer().setShadowOffset({0, 4});
        }
    setView(view);
}

// Stacks from the top down: labels, then buttons, with y as the running bottom edge and so the
// height in the end. For an alert with labels 21 and 16 high, y goes 20, 45, 65, then 75 after the
// padding; two buttons side by side add 44 and give 119.
CGFloat UIAlertController::layoutGroup(Group& group, CGFloat width, CGFloat buttonHeight, bool sideBySide) {
    const CGFloat line = hairline();
    CGFloat y = 0;
    if (!group.labels.empty()) {
        y = headerPadding + (look() == Look::alert ? 6 : 0);
        for (auto& label : group.labels) {
            const CGSize s = label->sizeThatFits({width - 2 * textMargin, 10000});
            // Rounded up so that the text isn't cut off by a fraction of a point.
            label->setFrame({textMargin, y, width - 2 * textMargin, std::ceil(s.height)});
            y += std::ceil(s.height) + 4;
        }
        // The last label has already added a gap of 4, so taking it off leaves exactly
        // headerPadding beneath the text.
        y += headerPadding - 4;
    }
    const auto count = group.buttons.size();
    if (sideBySide && count == 2) {
        // Two alert buttons stand side by side, in the order they were added.
        for (std::size_t i = 0; i < 2; ++i) {
            group.buttons[i]->setFrame({i * width / 2, y, width / 2, buttonHeight});
            group.hairlines[i]->setFrame({0, y, width, line});
            // The first line already spans the full width, so the second would only repeat it.
            group.hairlines[i]->setHidden(i == 1);
        }
        // Made once and then reused, since layout runs many times over the same group.
        if (!group.verticalHairline)
            group.verticalHairline = makeHairline(group.view);
        group.verticalHairline->setFrame({width / 2, y, line, buttonHeight});
        return y + buttonHeight;
    }
    for (std::size_t i = 0; i < count; ++i) {
        group.hairlines[i]->setFrame({0, y, width, line});
        // Without labels the first button starts at the panel's top edge, where a dividing line
        // has nothing to divide.
        group.hairlines[i]->setHidden(y == 0);
        group.buttons[i]->setFrame({0, y, width, buttonHeight});
        y += buttonHeight;
    }
    return y;
}

// Places everything from the current bounds and safe area, so it can be repeated after a rotation.
// Before loadView() has made the main group it does nothing.
void UIAlertController::layoutParts() {
    auto view = viewIfLoaded();
    if (!view || !main_.view)
        return;
    const CGRect bounds = view->bounds();
    // Only the background button is a UIButton directly under the root view; the action buttons
    // sit inside the groups and are not stretched here.
    for (auto& sub : view->subviews())
        if (auto outside = std::dynamic_pointer_cast<UIButton>(sub))
            outside->setFrame(bounds);
    switch (look()) {
    case Look::alert: {
        const CGFloat height = layoutGroup(main_, alertWidth, alertButtonHeight, true);
        main_.view->setFrame({std::round((bounds.width() - alertWidth) / 2),
                              std::round((bounds.height() - height) / 2), alertWidth, height});
        break;
    }
    case Look::sheet: {
        // The shorter side sets the width, so the sheet doesn't widen in landscape: 390 by 844 and
        // 844 by 390 both give 374, at x 8 and x 235.
        const CGFloat width = std::min(bounds.width(), bounds.height()) - 2 * sheetMargin;
        const CGFloat x = std::round((bounds.width() - width) / 2);
        const CGFloat bottomInset = std::max(view->safeAreaInsets().bottom, sheetMargin);
        // Works upwards from the bottom. With a height of 844 and an inset of 34, bottom is 810;
        // the cancel group takes 753 to 810, and the main group then ends at 745, a margin of 8
        // above it.
        CGFloat bottom = bounds.height() - bottomInset;
        if (cancel_.view) {
            const CGFloat height = layoutGroup(cancel_, width, sheetButtonHeight, false);
            cancel_.view->setFrame({x, bottom - height, width, height});
            bottom -= height + sheetMargin;
        }
        const CGFloat height = layoutGroup(main_, width, sheetButtonHeight, false);
        main_.view->setFrame({x, bottom - height, width, height});
        break;
    }
    case Look::popover: {
        const CGFloat height = layoutGroup(main_, popoverWidth, sheetButtonHeight, false);
        auto popover = popoverPresentationController();
        // The height must be known first, because the popover controller chooses the position and
        // the arrow's side for a panel of that size.
        const auto placement = popover->place({popoverWidth, height}, bounds, view->safeAreaInsets());
        const CGRect frame = placement.frame;
        main_.view->setFrame(frame);
        // The path is in the panel's own coordinates, hence the zero origin, and uses the same
        // corner radius that makeGroup() gives the panel.
        main_.view->layer().setShadowPath(
            CGPath::roundedRect({0, 0, frame.width(), frame.height()}, groupCornerRadius));
        const CGFloat length = UIPopoverPresentationController::arrowLength,
                      across = UIPopoverPresentationController::arrowWidth, offset = placement.arrowOffset;
        arrow_->setHidden(placement.direction == UIPopoverArrowDirection::unknown);
        arrow_->setDirection(placement.direction);

        // The arrow sits outside the panel, on the side it points to. The offset runs along that
        // edge from the panel's left or top corner to the arrow's middle, so half the arrow's
        // width is taken off.
        switch (placement.direction) {
        case UIPopoverArrowDirection::up:
            arrow_->setFrame({frame.minX() + offset - across / 2, frame.minY() - length, across, length});
            break;
        case UIPopoverArrowDirection::down:
            arrow_->setFrame({frame.minX() + offset - across / 2, frame.maxY(), across, length});
            break;
        case UIPopoverArrowDirection::left:
            arrow_->setFrame({frame.minX() - length, frame.minY() + offset - across / 2, length, across});
            break;
        case UIPopoverArrowDirection::right:
            arrow_->setFrame({frame.maxX(), frame.minY() + offset - across / 2, length, across});
            break;
        case UIPopoverArrowDirection::unknown:
            break;
        }
        arrow_->layer().setShadowPath(arrow_->outline());
        break;
    }
    }
}

void UIAlertController::viewWillLayoutSubviews() {
    UIViewController::viewWillLayoutSubviews();
    layoutParts();
}

// Only a sheet slides; for an alert or a popover the list is empty and the cross-dissolve is the
// whole transition. The cancel group has no view when there is no cancel action.
std::vector<std::shared_ptr<UIView>> UIAlertController::slidingViews() const {
    std::vector<std::shared_ptr<UIView>> views;
    if (look() != Look::sheet)
        return views;
    for (const auto* group : {&main_, &cancel_})
        if (group->view)
            views.push_back(group->view);
    return views;
}

void UIAlertController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (!animated || !UIView::areAnimationsEnabled())
        return;
    // The sheet rises from below the screen's edge while the screen dims.
    layoutParts();
    auto view = viewIfLoaded();
    const CGFloat height = view ? view->bounds().height() : 0;
    for (auto& part : slidingViews()) {
        const CGRect final = part->frame();
        // Moves the top of the part to the bottom edge of the screen. With a height of 844 and a
        // resting top of 600 it shifts down by 244.
        part->setFrame(final.offsetBy(0, height - final.minY()));
        UIView::animate(modalTransitionDuration, [part, final] { part->setFrame(final); });
    }
}

void UIAlertController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    if (!animated || !UIView::areAnimationsEnabled())
        return;
    auto view = viewIfLoaded();
    const CGFloat height = view ? view->bounds().height() : 0;
    for (auto& part : slidingViews()) {
        // The reverse of the rise, starting from where the part stands now, so no new layout is
        // needed.
        const CGRect gone = part->frame().offsetBy(0, height - part->frame().minY());
        UIView::animate(crossDissolveTransitionDuration, [part, gone] { part->setFrame(gone); });
    }
}

// Finds the button through the tag, searching both groups. The result is null for an unknown
// action, before loading, and for a popover's cancel action, which never got a button.
std::shared_ptr<UIButton> UIAlertController::button(const std::shared_ptr<UIAlertAction>& action) const {
    const auto found = std::find(actions_.begin(), actions_.end(), action);
    if (found == actions_.end())
        return nullptr;
    const int tag = firstButtonTag + static_cast<int>(found - actions_.begin());
    for (const auto* group : {&main_, &cancel_})
        for (const auto& b : group->buttons)
            if (b->tag() == tag)
                return b;
    return nullptr;
}

void UIAlertController::actionButtonTapped(const ObjectPtr& sender) {
    auto button = std::dynamic_pointer_cast<UIView>(sender);
    if (!button)
        return;
    // A tag below firstButtonTag turns into a huge unsigned number, so the one comparison below
    // rejects tags on both sides of the range.
    const auto index = static_cast<std::size_t>(button->tag() - firstButtonTag);
    if (index < actions_.size())
        tapAction(actions_[index]);
}

void UIAlertController::backgroundTapped(const ObjectPtr&) {
    // The cancel action goes through tapAction(), so its handler runs too. If it is disabled, the
    // tap does nothing and the sheet stays open.
    if (auto cancel = cancelAction()) {
        tapAction(cancel);
        return;
    }
    if (closing_)
        return;
    closing_ = true;
    dismiss(true);
}

// Ignores null, disabled and foreign actions, and any tap once closing has begun.
void UIAlertController::tapAction(const std::shared_ptr<UIAlertAction>& action) {
    if (closing_ || !action || !action->isEnabled() ||
        std::find(actions_.begin(), actions_.end(), action) == actions_.end())
        return;
    // Set before dismissing, so a second tap during the closing animation can't run another
    // handler.
    closing_ = true;
    // The closure holds the action itself rather than the controller, so the handler can still run
    // if the controller is released on closing.
    dismiss(true, [action] {
        if (action->handler())
            action->handler()(action);
    });
}
