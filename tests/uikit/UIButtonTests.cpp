/*
 * Checks how a button picks its title, colour and image for its current state and passes them to
 * its label and image view. Values are stored per control state and looked up again when the state
 * changes. Each test builds its own button, so they share nothing.
 */
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <gtest/gtest.h>

TEST(UIButtonTests, StatesWithoutTheirOwnValueShowTheNormalOne) {
    auto button = std::make_shared<UIButton>();
    button->setTitle("Play", UIControl::normal);
    button->setTitle("Playing", UIControl::selected);
    button->setTitleColor(UIColor::systemRed(), UIControl::normal);
    EXPECT_EQ(button->title(UIControl::highlighted), "Play");
    // Two states are combined and only selected has a title of its own, so that title is preferred
    // to the normal one.
    EXPECT_EQ(button->title(UIControl::selected | UIControl::highlighted), "Playing");
    EXPECT_EQ(button->currentTitle(), "Play");
    EXPECT_EQ(button->titleLabel()->text(), "Play");
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "Playing");
    EXPECT_EQ(button->titleLabel()->text(), "Playing");
    EXPECT_EQ(button->currentTitleColor(), UIColor::systemRed());
    // Setting nullopt counts as a value for the selected state: the current title becomes empty of
    // any text and does not fall back to "Play".
    button->setTitle(std::nullopt, UIControl::selected);
    EXPECT_EQ(button->currentTitle(), std::nullopt);
}

TEST(UIButtonTests, AttributedTitlesWinOverPlainOnes) {
    auto button = std::make_shared<UIButton>();
    button->setTitle("plain", UIControl::normal);
    NSMutableAttributedString fancy("fancy");
    // The range starts at 0 and is 5 long, covering the whole word.
    fancy.addAttribute(NSAttributedString::Key::foregroundColor, UIColor::white(), {0, 5});
    button->setAttributedTitle(fancy, UIControl::normal);
    EXPECT_EQ(button->titleLabel()->text(), "fancy");
    EXPECT_EQ(button->currentAttributedTitle()->string(), "fancy");
}

TEST(UIButtonTests, ImagesAndTitleAreLaidOutSideBySide) {
    auto button = std::make_shared<UIButton>(CGRect{0, 0, 200, 60});
    button->setImage(std::make_shared<UIImage>(CGSize{20, 20}, 1), UIControl::normal);
    button->setTitle("Go", UIControl::normal);
    // Frames are assigned in the layout pass, so it has to run before they are read.
    button->layoutIfNeeded();
    EXPECT_FALSE(button->imageView()->isHidden());
    EXPECT_EQ(button->imageView()->frame().size, (CGSize{20, 20}));
    // The title starts exactly where the image ends, with no gap. Vertically the image is centred:
    // half of the 60-point height is 30.
    EXPECT_EQ(button->titleLabel()->frame().minX(), button->imageView()->frame().maxX());
    EXPECT_NEAR(button->imageView()->frame().midY(), 30, 0.01);
    CGSize fits = button->intrinsicContentSize();
    // The image alone is 20 wide, so a larger width shows that the title is counted too.
    EXPECT_GT(fits.width, 20);
}
