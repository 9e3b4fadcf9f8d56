/*
 * Builds the rating card, places its parts and reports the rating through a completion. loadView
 * creates the views without frames, and viewWillLayoutSubviews stacks them from top to bottom at
 * each layout. Taps arrive through the two registered action names; a star tap changes rating_ and
 * showRating brings the buttons in line with it. The bottom button only hands rating_ to the
 * completion, so taking the card off the screen is up to whoever set that.
 */
#include "platform/uikit/StoreReviewViewController.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

#include <algorithm>
#include <cmath>

// These names must match the strings given to addTarget in loadView; the compiler does not notice
// a difference.
ZB_REGISTER_CLASS(StoreReviewViewController, UIViewController) {
    c.method("reviewStarTapped:", [](NSObject& self, const ObjectPtr& sender) {
        static_cast<StoreReviewViewController&>(self).starTapped(sender);
    });
    c.method("reviewButtonTapped:", [](NSObject& self, const ObjectPtr& sender) {
        static_cast<StoreReviewViewController&>(self).bottomButtonTapped(sender);
    });
}

namespace {
constexpr CGFloat padding = 20;
// Used twice: as the inset of the text inside the card, and as the least gap between the card and
// the screen's sides.
constexpr CGFloat textMargin = 16;
constexpr CGFloat iconSize = 60;
constexpr CGFloat starSize = 40;
constexpr CGFloat buttonHeight = 44;

std::shared_ptr<UILabel> makeLabel(const std::string& text, const std::shared_ptr<UIFont>& font,
                                   const std::shared_ptr<UIView>& parent) {
    auto label = std::make_shared<UILabel>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(UIColor::label());
    label->setTextAlignment(NSTextAlignment::center);
    // Zero means no limit, so a long app name wraps and the card grows with it.
    label->setNumberOfLines(0);
    parent->addSubview(label);
    return label;
}
} // namespace

StoreReviewViewController::StoreReviewViewController(std::string appName, std::shared_ptr<UIImage> icon)
    : appName_(std::move(appName))
    , icon_(std::move(icon)) {}

void StoreReviewViewController::loadView() {
    auto view = std::make_shared<UIView>(UIScreen::main()->bounds());
    view->setBackgroundColor(std::make_shared<UIColor>(0, 0, 0, 0.2));
    card_ = std::make_shared<UIView>();
    card_->setBackgroundColor(UIColor::systemBackground());
    card_->layer().setCornerRadius(14);
    view->addSubview(card_);
    // Without an icon iconView_ stays null, and the layout starts with the title instead.
    if (icon_) {
        iconView_ = std::make_shared<UIImageView>(icon_);
        iconView_->layer().setCornerRadius(13);
        iconView_->setClipsToBounds(true);
        card_->addSubview(iconView_);
    }
    title_ = makeLabel("Enjoying " + appName_ + "?", UIFont::systemFont(17, UIFont::Weight::semibold), card_);
    message_ = makeLabel("Tap a star to rate it.", UIFont::systemFont(13), card_);
    // This needs the controller to be owned by a shared_ptr before its view loads, so it cannot be
    // done in the constructor.
    auto self = shared_from_this();
    for (int i = 0; i < starCount; ++i) {
        auto star = std::make_shared<UIButton>(UIButton::ButtonType::custom);
        star->setTitleColor(UIColor::systemBlue(), UIControl::normal);
        if (star->titleLabel())
            star->titleLabel()->setFont(UIFont::systemFont(30));
        // The tag carries the rating that starTapped reads back; the array index is one less.
        star->setTag(i + 1);
        star->addTarget(self, "reviewStarTapped:", UIControl::touchUpInside);
        card_->addSubview(star);
        stars_[static_cast<std::size_t>(i)] = star;
    }
    hairline_ = std::make_shared<UIView>();
    hairline_->setBackgroundColor(UIColor::separator());
    hairline_->setUserInteractionEnabled(false);
    card_->addSubview(hairline_);
    button_ = std::make_shared<UIButton>(UIButton::ButtonType::system);
    button_->setTitleColor(UIColor::systemBlue(), UIControl::normal);
    button_->addTarget(self, "reviewButtonTapped:", UIControl::touchUpInside);
    card_->addSubview(button_);
    setView(view);
    // Comes last because it uses all the stars and the bottom button without checking them for
    // null.
    showRating();
}

// With a rating of 3, the stars at 0, 1 and 2 are filled and those at 3 and 4 are outlines.
void StoreReviewViewController::showRating() {
    for (int i = 0; i < starCount; ++i)
        stars_[static_cast<std::size_t>(i)]->setTitle(i < rating_ ? "\u2605" : "\u2606", UIControl::normal);
    button_->setTitle(rating_ > 0 ? "Submit" : "Not Now", UIControl::normal);
    if (button_->titleLabel())
        button_->titleLabel()->setFont(
            UIFont::systemFont(17, rating_ > 0 ? UIFont::Weight::semibold : UIFont::Weight::regular));
}

void StoreReviewViewController::viewWillLayoutSubviews() {
    const CGRect bounds = view()->bounds();
    // A screen 320 wide leaves 288, so the card keeps its 270; one 280 wide narrows it to 248.
    const CGFloat width = std::min(cardWidth, bounds.size.width - 2 * textMargin);
    const CGFloat textWidth = width - 2 * textMargin;
    CGFloat y = padding;
    if (iconView_) {
        iconView_->setFrame({(width - iconSize) / 2, y, iconSize, iconSize});
        y += iconSize + 12;
    }
    for (const auto& label : {title_, message_}) {
        // The height of 10000 stands for unlimited; rounding up keeps the last line from being cut
        // by a fraction of a point.
        const CGFloat height = std::ceil(label->sizeThatFits({textWidth, 10000}).height);
        label->setFrame({textMargin, y, textWidth, height});
        y += height + 4;
    }
    y += 6;
    // The star row is centred: in a card 270 wide, five stars of 40 take 200 and start at 35.
    const CGFloat rowX = (width - starCount * starSize) / 2;
    for (int i = 0; i < starCount; ++i)
        stars_[static_cast<std::size_t>(i)]->setFrame({rowX + i * starSize, y, starSize, starSize});
    y += starSize + 12;
    // One device pixel thick, so half a point at scale 2; the maximum keeps a scale of 0 from
    // dividing. y does not advance, as the line lies on the button's top edge.
    hairline_->setFrame({0, y, width, 1 / std::max<CGFloat>(1, UIScreen::main()->scale())});
    button_->setFrame({0, y, width, buttonHeight});
    y += buttonHeight;
    // The card's frame is set last because y has only now grown to its full height.
    card_->setFrame(
        {std::round((bounds.size.width - width) / 2), std::round((bounds.size.height - y) / 2), width, y});
}

// The result has a single bit, at the position of the orientation's value: a value of 3 gives the
// mask 8.
UIInterfaceOrientationMask StoreReviewViewController::supportedInterfaceOrientations() const {
    // The screen keeps its orientation while the card is up, whatever the screen under it allows.
    return static_cast<UIInterfaceOrientationMask>(
        1u << static_cast<unsigned>(UIScreen::main()->interfaceOrientation()));
}

void StoreReviewViewController::starTapped(const ObjectPtr& sender) {
    auto star = std::dynamic_pointer_cast<UIView>(sender);
    if (!star)
        return;
    // The lower bound is 1, so once a star has been tapped the rating cannot return to 0 and the
    // button stays "Submit".
    rating_ = std::clamp(star->tag(), 1, starCount);
    showRating();
}

void StoreReviewViewController::bottomButtonTapped(const ObjectPtr&) {
    // The completion is taken out before it runs, so a second tap finds none. A moved-from
    // std::function has no specified content, hence the explicit null.
    if (auto completion = std::move(completion_)) {
        completion_ = nullptr;
        completion(rating_);
    }
}
