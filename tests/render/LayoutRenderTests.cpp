/*
 * Builds a whole pre-game screen from constraints and checks it on two phones and a tablet.
 * buildPreGame makes the views, adds them to the root and ties them together through pin, then
 * hands them back for the test to measure. The test draws first and reads the frames afterwards,
 * checking order, margins and text height, and then the colours at points taken from those frames.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace {

using A = NSLayoutConstraint::Attribute;
using R = NSLayoutConstraint::Relation;
using LayoutRenderTests = RenderTest;

// The same colour as the "#5B3FD9" set on the root: 0x5B is 91, 0x3F is 63 and 0xD9 is 217.
const CGColor kTheme{91 / 255.0, 63 / 255.0, 217 / 255.0, 1};
const CGColor kPill{36 / 255.0, 123 / 255.0, 160 / 255.0, 1};

// Makes and activates the rule first = second * multiplier + constant, or an inequality of that
// form. For a fixed size, pass a null second view with notAnAttribute, and the constant alone
// counts. With safeArea the second item stands for its safe area instead of its bounds.
std::shared_ptr<NSLayoutConstraint> pin(const std::shared_ptr<UIView>& a, A first, R relation,
                                        const std::shared_ptr<UIView>& b, A second, CGFloat constant = 0,
                                        CGFloat multiplier = 1, float priority = 1000,
                                        bool safeArea = false) {
    // The constructor takes the multiplier before the constant, the reverse of pin's own
    // parameters; both are plain numbers, so a swap would still compile.
    auto c = std::make_shared<NSLayoutConstraint>(a, first, relation, b, second, multiplier, constant);
    c->setPriority(priority);
    c->setSecondItemIsSafeArea(safeArea);
    // Activated last, once priority and safe area are in place.
    c->setActive(true);
    return c;
}

// Short form for a required equality; the relation as third argument is what selects the long
// form.
std::shared_ptr<NSLayoutConstraint> pin(const std::shared_ptr<UIView>& a, A first,
                                        const std::shared_ptr<UIView>& b, A second, CGFloat constant = 0) {
    return pin(a, first, R::equal, b, second, constant);
}

// The size only sets the corner radius. The caller must constrain width and height to the same
// number, as with 56 and a radius of 28, or the button is no circle.
std::shared_ptr<UIButton> roundButton(const std::string& title, CGFloat size) {
    auto button = std::make_shared<UIButton>();
    button->setTitle(title, UIControl::normal);
    button->setTitleColor(UIColor::fromHex("#5B3FD9"), UIControl::normal);
    button->titleLabel()->setFont(UIFont::named("SFProRounded-Bold", 32));
    button->setBackgroundColor(UIColor::white());
    button->layer().setCornerRadius(size / 2);
    return button;
}

// The fields share one type and are filled by position in buildPreGame's return, so a change of
// their order must be made there too.
struct PreGameScreen {
    std::shared_ptr<UIView> card, title, description, time, minus, plus, start;
};

// The pre-game screen's layout in constraints: a white card as wide as the screen allows (up to
// 560 points), the name and a wrapping description under it, minus, time and plus in a row,
// and the start pill above the bottom of the safe area.
PreGameScreen buildPreGame(const std::shared_ptr<UIView>& root) {
    PreGameScreen s;
    root->setBackgroundColor(UIColor::fromHex("#5B3FD9"));
    auto card = std::make_shared<UIView>();
    card->setBackgroundColor(UIColor::white());
    card->layer().setCornerRadius(20);
    auto title = std::make_shared<UILabel>();
    title->setText("ANIMALS");
    title->setFont(UIFont::named("SFProRounded-Bold", 34));
    title->setTextColor(UIColor::white());
    auto description = std::make_shared<UILabel>();
    description->setText("Act out animals from the farm, the jungle and the sea: roar, hop, swim and flap "
                         "until your friend guesses the word.");
    description->setFont(UIFont::named("SFProRounded-Regular", 20));
    description->setTextColor(UIColor::white());
    description->setTextAlignment(NSTextAlignment::center);
    // Zero means no limit on lines, so the label grows as tall as its wrapped text.
    description->setNumberOfLines(0);
    auto time = std::make_shared<UILabel>();
    time->setText("01:00");
    time->setFont(UIFont::named("SFProRounded-Bold", 48));
    time->setTextColor(UIColor::white());
    auto minus = roundButton("\u2212", 56), plus = roundButton("+", 56);
    auto start = std::make_shared<UIButton>();
    start->setTitle("START", UIControl::normal);
    start->setTitleColor(UIColor::white(), UIControl::normal);
    start->titleLabel()->setFont(UIFont::named("SFProRounded-Semibold", 22));
    start->setBackgroundColor(UIColor::fromHex("#247BA0"));
    // Half of the height of 56 pinned below, which makes the ends round.
    start->layer().setCornerRadius(28);
    // Views join the root before they are pinned, since a constraint between two views needs a
    // common ancestor.
    for (const auto& v :
         std::initializer_list<std::shared_ptr<UIView>>{card, title, description, time, minus, plus, start})
        root->addSubview(v);

    pin(card, A::top, R::equal, root, A::top, 16, 1, 1000, true);
    pin(card, A::centerX, root, A::centerX);
    // Only the leading side is limited; as the card is centred, the trailing margin follows.
    pin(card, A::leading, R::greaterThanOrEqual, root, A::leading, 16, 1, 1000, true);
    pin(card, A::width, R::lessThanOrEqual, nullptr, A::notAnAttribute, 560);
    // Priority 750 lets this wish give way to the two required limits. Without side insets, a root
    // 375 points wide leaves 375 - 32 = 343 for the card, and one 1024 wide would leave 992, which
    // the limit cuts to 560.
    pin(card, A::width, R::equal, root, A::width, 0, 1, 750); // as wide as it may be
    // The height follows the width: 560 gives 252.
    pin(card, A::height, R::equal, card, A::width, 0, 0.45);
    pin(title, A::top, card, A::bottom, 20);
    pin(title, A::centerX, root, A::centerX);
    pin(description, A::top, title, A::bottom, 8);
    // Both edges come from the card, which fixes the width the text wraps in and through it the
    // label's height.
    pin(description, A::leading, card, A::leading);
    pin(description, A::trailing, card, A::trailing);
    pin(time, A::top, description, A::bottom, 32);
    pin(time, A::centerX, root, A::centerX);
    for (const auto& button : {minus, plus}) {
        pin(button, A::width, R::equal, nullptr, A::notAnAttribute, 56);
        pin(button, A::height, button, A::width);
        pin(button, A::centerY, time, A::centerY);
    }
    // Negative, since the button ends 24 points before the time begins.
    pin(minus, A::trailing, time, A::leading, -24);
    pin(plus, A::leading, time, A::trailing, 24);
    pin(start, A::bottom, R::equal, root, A::bottom, -24, 1, 1000, true);
    pin(start, A::centerX, root, A::centerX);
    pin(start, A::width, card, A::width);
    pin(start, A::height, R::equal, nullptr, A::notAnAttribute, 56);
    // The pill hangs from the bottom and the rest from the top, so spare height collects in this
    // gap, which may grow but not fall under 24.
    pin(start, A::top, R::greaterThanOrEqual, time, A::bottom, 24);
    return {card, title, description, time, minus, plus, start};
}

TEST_P(LayoutRenderTests, PreGameScreenFitsUnderTheSafeAreaAndOnTheScreen) {
    auto root = showScreen()->view();
    auto s = buildPreGame(root);
    draw();
    savePNG();
    UIEdgeInsets safe = root->safeAreaInsets();
    CGRect bounds = root->bounds();
    // In order down the screen, none over the next, all inside the safe area.
    CGFloat below = safe.top;
    // Each view must begin at or below the end of the one before. The round buttons are left out
    // because they stand beside the time, and are checked for their outer edges further down.
    for (const auto& v : {s.card, s.title, s.description, s.time, s.start}) {
        CGRect f = v->frame();
        EXPECT_GE(f.minY(), below) << v->className();
        EXPECT_GE(f.minX(), 0);
        EXPECT_LE(f.maxX(), bounds.width());
        EXPECT_GT(f.height(), 0);
        below = f.maxY();
    }
    EXPECT_LE(s.start->frame().maxY(), bounds.height() - safe.bottom);
    EXPECT_LE(s.card->frame().width(), 560);
    // The description is tall enough for its wrapped text.
    CGRect d = s.description->frame();
    // Exact equality shows that the height was measured at the label's final width, not at an
    // earlier one.
    EXPECT_EQ(d.height(), s.description->sizeThatFits({d.width(), 0}).height);
    EXPECT_GT(d.height(), 30);
    EXPECT_GE(s.minus->frame().minX(), 0);
    EXPECT_LE(s.plus->frame().maxX(), bounds.width());
    // What a person sees: the white card, the theme around it, the pill and its round buttons.
    CGRect card = s.card->frame();
    // These views are direct children of a root that fills the screen, so their frames serve as
    // screen points without conversion.
    EXPECT_COLOR(at(card.midX(), card.midY()), kWhite);
    EXPECT_COLOR(at(card.midX(), card.minY() - 4), kTheme);
    CGRect start = s.start->frame();
    // Thirty points in is just past the rounded end, whose radius is 28.
    EXPECT_COLOR(at(start.minX() + 30, start.midY()), kPill);
    EXPECT_GT(countNear(start, kWhite, 0.1), 30); // its title
    EXPECT_COLOR(at(s.minus->frame().midX(), s.minus->frame().minY() + 6), kWhite);
    EXPECT_GT(countNear(s.time->frame(), kWhite, 0.1), 100);
}

INSTANTIATE_TEST_SUITE_P(Profiles, LayoutRenderTests,
                         ::testing::Values("iphone-se", "iphone-13", "ipad-pro-12.9"), [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "ipad-pro-12.9" becomes "ipad_pro_12_9".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
