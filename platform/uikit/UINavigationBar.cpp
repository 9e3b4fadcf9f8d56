/*
 * Turns a stack of navigation items and some styling into a title label, an optional large title
 * and up to two buttons. Setters that affect content, and change handlers placed on the items,
 * lead to itemsChanged, which calls rebuild to remake the buttons and refresh the labels and then
 * asks for layout; layoutSubviews later places what rebuild left. largeShown_ is set from outside
 * as content scrolls and drives the height, the large title's position and the small title's fade.
 * Buttons need a shared_ptr to the bar, so none are made until one owns it.
 */
#include "platform/uikit/UINavigationBar.h"

#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>

ZB_REGISTER_CLASS(UINavigationBar, UIView) {
    // rebuild names these three selectors as the button actions, so the strings in both places
    // must stay the same.
    c.method("navigationBarLeftTapped:",
             [](NSObject& self, const ObjectPtr&) { static_cast<UINavigationBar&>(self).leftTapped(); });
    c.method("navigationBarRightTapped:",
             [](NSObject& self, const ObjectPtr&) { static_cast<UINavigationBar&>(self).rightTapped(); });
    c.method("navigationBarBackTapped:",
             [](NSObject& self, const ObjectPtr&) { static_cast<UINavigationBar&>(self).backTapped(); });
    c.property("prefersLargeTitles", [](UINavigationBar& bar, const Value& v) {
        bar.setPrefersLargeTitles(platform::nib::boolValue(v));
    });
    c.property("isTranslucent",
               [](UINavigationBar& bar, const Value& v) { bar.setTranslucent(platform::nib::boolValue(v)); });
    c.property("barTintColor", [](UINavigationBar& bar, const Value& v) {
        bar.setBarTintColor(platform::nib::colorValue(v));
    });
}

namespace {
// Looks up one attribute as a T. The fallback is returned when there are no attributes, the key is
// absent, the value holds another type, or the pointer in it is null.
template <typename T>
std::shared_ptr<T> attributeOr(const std::optional<NSAttributedString::Attributes>& attributes,
                               NSAttributedString::Key key, std::shared_ptr<T> fallback) {
    if (attributes) {
        auto it = attributes->find(key);
        if (it != attributes->end())
            if (auto* value = std::get_if<std::shared_ptr<T>>(&it->second); value && *value)
                return *value;
    }
    return fallback;
}
} // namespace

UINavigationBar::UINavigationBar()
    : UIView(CGRect{0, 0, 0, standardHeight}) {}

UINavigationBar::~UINavigationBar() {
    // Items are shared and can outlive the bar, so their handlers are taken off here.
    for (auto& item : items_)
        item->setChangeHandler(nullptr);
}

// Goes through itemsChanged because the choice adds or removes views and changes the height the
// superview has to lay out. Setters that touch only the drawing ask for a redraw instead.
void UINavigationBar::setPrefersLargeTitles(bool prefers) {
    prefersLargeTitles_ = prefers;
    itemsChanged();
}

void UINavigationBar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    setNeedsDisplay();
}

void UINavigationBar::setBarTintColor(std::shared_ptr<UIColor> color) {
    barTintColor_ = std::move(color);
    setNeedsDisplay();
}

void UINavigationBar::setTitleTextAttributes(std::optional<NSAttributedString::Attributes> attributes) {
    titleAttributes_ = std::move(attributes);
    itemsChanged();
}

void UINavigationBar::setLargeTitleTextAttributes(std::optional<NSAttributedString::Attributes> attributes) {
    largeAttributes_ = std::move(attributes);
    itemsChanged();
}

void UINavigationBar::setShadowImage(std::shared_ptr<UIImage> image) {
    shadowImage_ = std::move(image);
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UINavigationBar::backgroundImage(UIBarMetrics metrics) const {
    return metrics == UIBarMetrics::compact ? compactBackgroundImage_ : backgroundImage_;
}

void UINavigationBar::setBackgroundImage(std::shared_ptr<UIImage> image, UIBarMetrics metrics) {
    (metrics == UIBarMetrics::compact ? compactBackgroundImage_ : backgroundImage_) = std::move(image);
    setNeedsDisplay();
}

void UINavigationBar::setBackIndicatorImage(std::shared_ptr<UIImage> image) {
    backIndicatorImage_ = std::move(image);
    itemsChanged();
}

void UINavigationBar::setBackIndicatorTransitionMaskImage(std::shared_ptr<UIImage> image) {
    backIndicatorMask_ = std::move(image);
    setNeedsDisplay();
}

void UINavigationBar::setItems(std::vector<std::shared_ptr<UINavigationItem>> items) {
    // The old items lose their handlers first, so one that leaves the bar no longer causes
    // rebuilds; an item in both lists gets a new handler below.
    for (auto& item : items_)
        item->setChangeHandler(nullptr);
    items_ = std::move(items);
    // The bar owns the items and the items own the handler, so a strong capture here would form a
    // cycle and keep the bar alive.
    std::weak_ptr<NSObject> weak = weak_from_this();
    auto handler = [weak] {
        if (auto self = weak.lock())
            static_cast<UINavigationBar&>(*self).itemsChanged();
    };
    for (auto& item : items_) {
        item->setChangeHandler(handler);
        for (auto* b : {&item->leftBarButtonItem(), &item->rightBarButtonItem(), &item->backBarButtonItem()})
            if (*b)
                (*b)->setChangeHandler(handler);
    }
    itemsChanged();
}

std::shared_ptr<UINavigationItem> UINavigationBar::topItem() const {
    return items_.empty() ? nullptr : items_.back();
}

std::shared_ptr<UINavigationItem> UINavigationBar::backItem() const {
    // For items A, B, C the top is C and this gives B. With a single item it gives null, and
    // rebuild then makes no back button.
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

// Tells whether the bar has a large title at all, not how much of it is visible: it stays true
// when largeShown_ has gone down to 0.
bool UINavigationBar::showsLargeTitle() const {
    auto top = topItem();
    return prefersLargeTitles_ && top &&
           top->largeTitleDisplayMode() != UINavigationItem::LargeTitleDisplayMode::never;
}

void UINavigationBar::itemsChanged() {
    // Items may gain bar-button items after they were handed over; those report too.
    std::weak_ptr<NSObject> weak = weak_from_this();
    // While no shared_ptr owns the bar there is nothing to capture weakly, so the handlers are
    // left as they are.
    if (!weak.expired()) {
        auto handler = [weak] {
            if (auto self = weak.lock())
                static_cast<UINavigationBar&>(*self).itemsChanged();
        };
        for (auto& item : items_)
            for (auto* b :
                 {&item->leftBarButtonItem(), &item->rightBarButtonItem(), &item->backBarButtonItem()})
                if (*b)
                    (*b)->setChangeHandler(handler);
    }
    rebuild();
    // The bar's own height depends on whether the top item allows a large title, so the superview
    // has to lay out again too.
    if (auto sup = superview())
        sup->setNeedsLayout();
    setNeedsLayout();
    setNeedsDisplay();
}

// Makes a button and adds it to the bar. The item may be null, as for a back button whose screen
// has no back item; the button then takes the bar's tint and a regular font.
std::shared_ptr<UIButton> UINavigationBar::makeButton(const UIBarButtonItem* item,
                                                      const std::optional<std::string>& title,
                                                      const Selector& action) {
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::system);
    button->setTitle(title, UIControl::normal);
    std::shared_ptr<UIColor> tint = (item && item->tintColor()) ? item->tintColor() : tintColor();
    std::shared_ptr<UIFont> font = UIFont::systemFont(
        17, item && item->style() == UIBarButtonItem::Style::done ? UIFont::Weight::semibold
                                                                  : UIFont::Weight::regular);
    if (item) {
        auto normal = item->effectiveTitleTextAttributes(UIControl::normal);
        // Title attributes are applied over the style's font and the tint chosen above, so they
        // win where they are set.
        font = attributeOr<UIFont>(normal, NSAttributedString::Key::font, font);
        tint = attributeOr<UIColor>(normal, NSAttributedString::Key::foregroundColor, tint);
        auto highlighted = item->effectiveTitleTextAttributes(UIControl::highlighted);
        // The null fallback means the highlighted colour is set only when the item gives one.
        if (auto color = attributeOr<UIColor>(highlighted, NSAttributedString::Key::foregroundColor, nullptr))
            button->setTitleColor(color, UIControl::highlighted);
        if (item->image())
            button->setImage(item->image(), UIControl::normal);
        button->setEnabled(item->isEnabled());
        button->setTag(item->tag());
    }
    button->setTitleColor(tint, UIControl::normal);
    if (button->titleLabel())
        button->titleLabel()->setFont(font);
    // shared_from_this throws when no shared_ptr owns the bar; rebuild returns before reaching
    // this in that case.
    button->addTarget(shared_from_this(), action, UIControl::touchUpInside);
    addSubview(button);
    return button;
}

// Buttons are thrown away and made anew on each call, while the labels are created when first
// needed and then updated. A button obtained earlier from an accessor is therefore no longer in
// the bar after a change.
void UINavigationBar::rebuild() {
    for (auto* b : {&leftButton_, &rightButton_, &backButton_}) {
        if (*b)
            (*b)->removeFromSuperview();
        // b points at the member itself, so this empties the field, and layoutSubviews skips it
        // unless a new button is made below.
        b->reset();
    }
    if (weak_from_this().expired())
        return; // buttons need the bar as their target
    auto top = topItem();
    auto back = backItem();
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<UILabel>();
        titleLabel_->setTextAlignment(NSTextAlignment::center);
        addSubview(titleLabel_);
    }
    titleLabel_->setText(top ? top->title() : std::nullopt);
    titleLabel_->setFont(attributeOr<UIFont>(titleAttributes_, NSAttributedString::Key::font,
                                             UIFont::systemFont(17, UIFont::Weight::semibold)));
    titleLabel_->setTextColor(
        attributeOr<UIColor>(titleAttributes_, NSAttributedString::Key::foregroundColor, UIColor::label()));
    if (showsLargeTitle()) {
        // The band and its label are created and dropped together; layoutSubviews tests only the
        // band before it uses both.
        if (!largeTitleLabel_) {
            largeTitleBand_ = std::make_shared<UIView>();
            largeTitleBand_->setClipsToBounds(true);
            largeTitleBand_->setUserInteractionEnabled(false);
            addSubview(largeTitleBand_);
            largeTitleLabel_ = std::make_shared<UILabel>();
            // A long title on a narrow phone shrinks a little rather than losing its end.
            largeTitleLabel_->setAdjustsFontSizeToFitWidth(true);
            largeTitleLabel_->setMinimumScaleFactor(0.7);
            largeTitleBand_->addSubview(largeTitleLabel_);
        }
        largeTitleLabel_->setText(top->title());
        largeTitleLabel_->setFont(attributeOr<UIFont>(largeAttributes_, NSAttributedString::Key::font,
                                                      UIFont::systemFont(34, UIFont::Weight::bold)));
        largeTitleLabel_->setTextColor(attributeOr<UIColor>(
            largeAttributes_, NSAttributedString::Key::foregroundColor, UIColor::label()));
        showSmallTitle();
    } else {
        if (largeTitleBand_)
            largeTitleBand_->removeFromSuperview();
        largeTitleBand_.reset();
        largeTitleLabel_.reset();
        showSmallTitle();
    }
    if (!top)
        return;
    // A left item takes the place of the back button, so at most one of leftButton_ and
    // backButton_ is set.
    if (auto item = top->leftBarButtonItem())
        leftButton_ = makeButton(item.get(), item->title(), "navigationBarLeftTapped:");
    else if (back && !top->hidesBackButton()) {
        auto backItem = back->backBarButtonItem();
        // A back item decides the title even when it has none: below a screen titled "Inbox" whose
        // back item has no title, the button reads "Back", not "Inbox".
        std::optional<std::string> title = backItem ? backItem->title() : back->title();
        if (!title)
            title = "Back";
        backButton_ = makeButton(backItem.get(), title, "navigationBarBackTapped:");
        // Set after makeButton, so the bar's indicator replaces an image taken from the back item.
        if (backIndicatorImage_)
            backButton_->setImage(backIndicatorImage_, UIControl::normal);
    }
    if (auto item = top->rightBarButtonItem())
        rightButton_ = makeButton(item.get(), item->title(), "navigationBarRightTapped:");
}

void UINavigationBar::setLargeTitleShownHeight(CGFloat height) {
    // Only the lower end is limited. Values above largeTitleHeight are valid and stretch the band
    // while content is pulled down.
    height = std::max<CGFloat>(0, height);
    // This is called on scrolling, so an unchanged height must not cause another layout and
    // redraw.
    if (height == largeShown_)
        return;
    largeShown_ = height;
    showSmallTitle();
    setNeedsLayout();
    setNeedsDisplay();
}

void UINavigationBar::showSmallTitle() {
    if (!titleLabel_)
        return;
    // The large title replaces the small one, which fades in over the band's last points as the
    // large one goes under the bar.
    constexpr CGFloat fadeDistance = 12;
    // With a large title, 52 points shown gives 1 - 52/12, clamped to 0; 6 points gives 0.5; 0
    // points gives 1. Without one, the small title is fully visible.
    const CGFloat shown = showsLargeTitle() ? std::clamp(1 - largeShown_ / fadeDistance, 0.0, 1.0) : 1;
    titleLabel_->setAlpha(shown);
    titleLabel_->setHidden(shown <= 0);
}

CGFloat UINavigationBar::expandedHeight() const {
    return standardHeight + (showsLargeTitle() ? largeTitleHeight : 0);
}

CGSize UINavigationBar::sizeThatFits(CGSize size) const {
    // A width that is not positive falls back to the bar's frame and then to the superview. With
    // 20 points of the large title showing, the height is 44 + 20 = 64.
    CGFloat width = size.width > 0 ? size.width : frame().size.width;
    if (auto sup = superview(); sup && width <= 0)
        width = sup->bounds().width();
    return {width, standardHeight + (showsLargeTitle() ? largeShown_ : 0)};
}

void UINavigationBar::layoutSubviews() {
    CGFloat w = bounds().width();
    CGFloat sideWidth = 0;
    auto place = [&](const std::shared_ptr<UIButton>& button, bool leading) {
        if (!button)
            return;
        CGSize s = button->sizeThatFits({w / 3, standardHeight});
        // The limit of a third of the bar wins over the minimum of 44: a bar 390 wide allows up to
        // 130, and one 120 wide allows only 40.
        CGFloat width = std::min(std::max(s.width, 44.0), w / 3);
        // An item lines up with the large title; the back chevron sits closer to the edge.
        const CGFloat margin = button != backButton_ ? 16 : 8;
        button->setFrame({leading ? margin : w - margin - width, 0, width, standardHeight});
        sideWidth = std::max(sideWidth, width + margin);
    };
    place(backButton_ ? backButton_ : leftButton_, true);
    place(rightButton_, false);
    // Both sides are inset by the wider button so that the title stays centred. If that button
    // takes 60 + 16 = 76 in a bar 390 wide, the title starts at 84 and is 222 wide.
    if (titleLabel_)
        titleLabel_->setFrame({sideWidth + 8, 0, std::max(0.0, w - 2 * (sideWidth + 8)), standardHeight});
    if (largeTitleBand_) {
        // The label keeps its full height and is aligned to the band's bottom. With 20 points
        // shown its y is 20 - 52 = -32, so only its lower 20 points are visible; with 70 shown it
        // moves down to 18.
        largeTitleBand_->setFrame({0, standardHeight, w, largeShown_});
        largeTitleLabel_->setFrame(
            {16, largeShown_ - largeTitleHeight, std::max(0.0, w - 32), largeTitleHeight});
    }
}

void UINavigationBar::setHidden(bool hidden) {
    UIView::setHidden(hidden);
    if (auto sup = superview())
        sup->setNeedsLayout();
}

void UINavigationBar::leftTapped() {
    // The item is looked up at the time of the tap, so the action belongs to whatever is on top
    // then.
    if (auto top = topItem(); top && top->leftBarButtonItem())
        top->leftBarButtonItem()->sendAction();
}

void UINavigationBar::rightTapped() {
    if (auto top = topItem(); top && top->rightBarButtonItem())
        top->rightBarButtonItem()->sendAction();
}

void UINavigationBar::backTapped() {
    if (backAction_)
        backAction_();
}
