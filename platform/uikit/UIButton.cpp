/*
 * Shows a title and an image chosen by control state. The per-state setters write a table entry
 * and call refresh(), which looks up the values for the present state, hands them to one label and
 * one image view, and asks for layout. layoutSubviews() then centres the pair inside the content
 * insets. The two views join the button only once a shared_ptr owns it, so either refresh() or the
 * first layout pass may be the one that adds them.
 */
#include "platform/uikit/UIButton.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>

ZB_REGISTER_CLASS(UIButton, UIControl) {
    using namespace platform::nib;
    c.property("buttonType", [](UIButton& v, const Value& x) {
        v.setButtonType(enumValue<UIButton::ButtonType>(
            x, {{"custom", UIButton::ButtonType::custom}, {"system", UIButton::ButtonType::system}}));
    });
    // The per-state properties each write the single key named by their state; combinations such
    // as selected with highlighted can be set from code alone.
    c.property("title", [](UIButton& v, const Value& x) { v.setTitle(stringValue(x), UIControl::normal); });
    c.property("highlightedTitle",
               [](UIButton& v, const Value& x) { v.setTitle(stringValue(x), UIControl::highlighted); });
    c.property("selectedTitle",
               [](UIButton& v, const Value& x) { v.setTitle(stringValue(x), UIControl::selected); });
    c.property("titleColor",
               [](UIButton& v, const Value& x) { v.setTitleColor(colorValue(x), UIControl::normal); });
    c.property("highlightedTitleColor",
               [](UIButton& v, const Value& x) { v.setTitleColor(colorValue(x), UIControl::highlighted); });
    c.property("selectedTitleColor",
               [](UIButton& v, const Value& x) { v.setTitleColor(colorValue(x), UIControl::selected); });
    c.property("disabledTitleColor",
               [](UIButton& v, const Value& x) { v.setTitleColor(colorValue(x), UIControl::disabled); });
    c.property("image", [](UIButton& v, const Value& x) { v.setImage(imageValue(x), UIControl::normal); });
    c.property("highlightedImage",
               [](UIButton& v, const Value& x) { v.setImage(imageValue(x), UIControl::highlighted); });
    c.property("selectedImage",
               [](UIButton& v, const Value& x) { v.setImage(imageValue(x), UIControl::selected); });
    // There is no font table: the font goes straight to the label, and refresh() leaves it as it
    // is.
    c.property("font", [](UIButton& v, const Value& x) { v.titleLabel()->setFont(fontValue(x)); });
    c.property("contentEdgeInsets",
               [](UIButton& v, const Value& x) { v.setContentEdgeInsets(insetsValue(x)); });
}

UIButton::UIButton()
    : titleLabel_(std::make_shared<UILabel>())
    , imageView_(std::make_shared<UIImageView>()) {
    titleLabel_->setFont(UIFont::systemFont(15));
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    titleLabel_->setHidden(true);
    imageView_->setHidden(true);
    imageView_->setContentMode(UIViewContentMode::scaleAspectFit);
    setOpaque(false);
    refresh();
}

// Delegating first means the label and the image view exist before setFrame() runs.
UIButton::UIButton(const CGRect& frame)
    : UIButton() {
    setFrame(frame);
}

UIButton::UIButton(ButtonType type)
    : UIButton() {
    setButtonType(type);
}

// The type matters only to the fallback colour in titleColor(), so a refresh is enough to apply
// it.
void UIButton::setButtonType(ButtonType type) {
    type_ = type;
    refresh();
}

// With selected and highlighted both on, the search tries the pair, then selected, then normal.
// The first key present ends it, even when the value stored there is null or nullopt.
template <typename T> T UIButton::lookup(const std::map<States, T>& table, States state) {
    // The exact state, then the state without selected's company, then normal; else none.
    for (States s : {state, state & ~static_cast<States>(highlighted), state & selected, States(normal)}) {
        auto it = table.find(s);
        if (it != table.end())
            return it->second;
    }
    return T{};
}

void UIButton::setTitle(std::optional<std::string> title, States state) {
    titles_[state] = std::move(title);
    refresh();
}

std::optional<std::string> UIButton::title(States state) const {
    return lookup(titles_, state);
}

void UIButton::setTitleColor(std::shared_ptr<UIColor> color, States state) {
    titleColors_[state] = std::move(color);
    refresh();
}

std::shared_ptr<UIColor> UIButton::titleColor(States state) const {
    // A null colour in the table is treated like no entry: it leads to the type's default, not to
    // the normal state's colour.
    if (auto c = lookup(titleColors_, state))
        return c;
    if (type_ == ButtonType::system) {
        auto tint = tintColor();
        auto base = tint ? tint : UIColor::systemBlue();
        // The fade to 0.2 alpha is part of the default colour. A colour set for normal is also
        // found for highlighted, so such a button does not fade when pressed.
        return (state & highlighted) ? base->withAlphaComponent(0.2) : base;
    }
    return UIColor::white();
}

void UIButton::setAttributedTitle(std::optional<NSAttributedString> title, States state) {
    attributedTitles_[state] = std::move(title);
    refresh();
}

std::optional<NSAttributedString> UIButton::attributedTitle(States state) const {
    return lookup(attributedTitles_, state);
}

void UIButton::setImage(std::shared_ptr<UIImage> image, States state) {
    images_[state] = std::move(image);
    refresh();
}

std::shared_ptr<UIImage> UIButton::image(States state) const {
    return lookup(images_, state);
}

void UIButton::setContentEdgeInsets(UIEdgeInsets insets) {
    contentEdgeInsets_ = insets;
    // The insets are part of intrinsicContentSize(), so a size worked out earlier no longer holds.
    invalidateIntrinsicContentSize();
}

void UIButton::stateDidChange() {
    // The label and image view hold values for one state at a time, so a state change has to look
    // everything up again.
    refresh();
}

void UIButton::refresh() {
    // Subviews can only be added once the button is owned (not yet in its constructor).
    if (!titleLabel_->superview() && !weak_from_this().expired()) {
        // The image view goes in first, which leaves the title in front should the two overlap.
        addSubview(imageView_);
        addSubview(titleLabel_);
    }
    States s = state();
    // An attributed title wins over a plain one, even one found by fallback: with an attributed
    // title for normal and a plain title for highlighted, a pressed button still shows the
    // attributed one.
    if (auto attributed = attributedTitle(s))
        titleLabel_->setAttributedText(std::move(attributed));
    else
        titleLabel_->setText(title(s));
    titleLabel_->setTextColor(titleColor(s));
    // Hiding matters beyond drawing: the size and layout code counts a hidden view as zero wide,
    // so the other one is centred alone.
    titleLabel_->setHidden(!titleLabel_->text() || titleLabel_->text()->empty());
    imageView_->setImage(image(s));
    imageView_->setHidden(!imageView_->image());
    setNeedsLayout();
    setNeedsDisplay();
}

void UIButton::layoutSubviews() {
    UIControl::layoutSubviews();
    // A button filled in while its constructor ran has no subviews yet; by layout time it can take
    // them.
    if (!titleLabel_->superview())
        refresh();
    CGRect area = bounds();
    area = {area.origin.x + contentEdgeInsets_.left, area.origin.y + contentEdgeInsets_.top,
            area.size.width - contentEdgeInsets_.left - contentEdgeInsets_.right,
            area.size.height - contentEdgeInsets_.top - contentEdgeInsets_.bottom};
    CGSize imageSize = imageView_->isHidden() ? CGSize{} : imageView_->intrinsicContentSize();
    imageSize.width = std::min(imageSize.width, area.size.width);
    imageSize.height = std::min(imageSize.height, area.size.height);
    CGSize titleSize = titleLabel_->isHidden() ? CGSize{} : titleLabel_->sizeThatFits({0, 0});
    // The image gets its width first and the title what is left, never below zero. In an area 100
    // wide, an image of 30 cuts a title of 90 down to 70.
    titleSize.width = std::min(titleSize.width, std::max<CGFloat>(0, area.size.width - imageSize.width));
    titleSize.height = std::min(titleSize.height, area.size.height);
    // The two are centred as one block. With an area from 0 to 100, an image of 30 and a title of
    // 50, x is 50 - 40 = 10, so the image spans 10 to 40 and the title 40 to 90.
    CGFloat x = area.midX() - (imageSize.width + titleSize.width) / 2;
    imageView_->setFrame({x, area.midY() - imageSize.height / 2, imageSize.width, imageSize.height});
    titleLabel_->setFrame(
        {x + imageSize.width, area.midY() - titleSize.height / 2, titleSize.width, titleSize.height});
}

// The proposed size is ignored, so a narrow offer does not shrink the answer; layoutSubviews()
// does the cutting.
CGSize UIButton::sizeThatFits(CGSize) const {
    return intrinsicContentSize();
}

// Widths add up and the taller part sets the height. An image of 20 by 20, a title of 50 by 18 and
// insets of 5 on each side give 80 by 30. The hidden flags it reads are those left by the last
// refresh().
CGSize UIButton::intrinsicContentSize() const {
    CGSize imageSize = imageView_->isHidden() ? CGSize{} : imageView_->intrinsicContentSize();
    CGSize titleSize = titleLabel_->isHidden() ? CGSize{} : titleLabel_->sizeThatFits({0, 0});
    return {imageSize.width + titleSize.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
            std::max(imageSize.height, titleSize.height) + contentEdgeInsets_.top +
                contentEdgeInsets_.bottom};
}
