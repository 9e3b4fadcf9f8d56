/*
 * Checks how UILabel keeps its text, falls back to defaults and works out its size, and how
 * TextMeasurer estimates text. The label tests install a fake measurer with round numbers in place
 * of the real one, so the expected sizes can be worked out by hand. The estimate and fitting tests
 * use no fake and count on half an em per character and 1.2 em per line. The measurer is shared,
 * so the fixture removes its fake after each test.
 */
#include "platform/uikit/TextMeasurer.h"
#include "platform/uikit/UILabel.h"

#include <gtest/gtest.h>

namespace {

// Ten points per byte, twenty per line: easy numbers to check the label against.
class UILabelTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures the fixture, so it must not stay installed once the fixture is
        // destroyed; TearDown sees to that.
        TextMeasurer::install([this](const TextMeasurer::Request& r) {
            ++measured;
            lastWidth = r.maxWidth;
            CGFloat width = 10.0 * static_cast<CGFloat>(r.text.string().size());
            // A maxWidth of 0 means no limit. Otherwise wide text wraps: 80 points at a limit of
            // 50 give ceil(1.6) = 2 lines, so 50 by 40.
            if (r.maxWidth > 0 && width > r.maxWidth)
                return CGSize{r.maxWidth, 20 * std::ceil(width / r.maxWidth)};
            return CGSize{width, 20};
        });
    }
    void TearDown() override { TextMeasurer::install(nullptr); }
    int measured = 0;
    CGFloat lastWidth = -1;
};

} // namespace

TEST_F(UILabelTests, TextAndAttributedTextFollowEachOther) {
    auto label = std::make_shared<UILabel>();
    EXPECT_FALSE(label->text());
    label->setText("abc");
    ASSERT_TRUE(label->attributedText());
    EXPECT_EQ(label->attributedText()->string(), "abc");
    NSMutableAttributedString struck("word");
    struck.addAttribute(NSAttributedString::Key::strikethroughStyle,
                        static_cast<int>(NSUnderlineStyle::single), {0, 4});
    label->setAttributedText(struck);
    EXPECT_EQ(label->text(), "word");
    // Clearing the plain text clears the attributed text too, though that was the one set last.
    label->setText(std::nullopt);
    EXPECT_FALSE(label->attributedText());
}

TEST_F(UILabelTests, DefaultsComeBackWhenNoneIsSet) {
    auto label = std::make_shared<UILabel>();
    EXPECT_TRUE(label->font()->isSystemFont());
    EXPECT_EQ(label->font()->pointSize(), 17);
    label->setFont(UIFont::systemFont(30));
    // Null does not keep the font of 30 points; it brings the default of 17 back.
    label->setFont(nullptr);
    EXPECT_EQ(label->font()->pointSize(), 17);
    label->setTextColor(nullptr);
    EXPECT_EQ(label->textColor(), UIColor::label());
}

TEST_F(UILabelTests, DisplayedTextFillsInTheLabelsAttributes) {
    auto label = std::make_shared<UILabel>();
    label->setFont(UIFont::systemFont(20));
    label->setTextColor(UIColor::white());
    label->setTextAlignment(NSTextAlignment::center);
    NSMutableAttributedString text("Made with \u2665");
    // "Made with " takes up indexes 0 to 9, so the range of length 1 at 10 starts at the heart.
    text.addAttribute(NSAttributedString::Key::foregroundColor, UIColor::systemRed(), {10, 1});
    label->setAttributedText(text);
    auto shown = label->displayedText();
    // Where the text has no colour of its own the label's is filled in. Font and alignment were
    // set only on the label and reach the text the same way.
    EXPECT_EQ(shown.foregroundColor(0), UIColor::white());
    EXPECT_EQ(shown.foregroundColor(10), UIColor::systemRed()); // the text's own colour stays
    EXPECT_EQ(shown.font(10)->pointSize(), 20);
    EXPECT_EQ(shown.paragraphStyle(0)->alignment(), NSTextAlignment::center);
}

TEST_F(UILabelTests, SizesComeFromTheMeasurer) {
    auto label = std::make_shared<UILabel>(CGRect{0, 0, 50, 100});
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{0, 0}));
    label->setText("abcdefgh");
    // A label starts with one line, so its natural width is the full 80 points even though its
    // frame is only 50 wide.
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{80, 20}));
    label->setNumberOfLines(0); // a multi-line label wraps at its width
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{50, 40}));
    EXPECT_EQ(lastWidth, 50);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.75);
    // 80 points of text in a width of 50 is a ratio of 0.625, below the allowed minimum, so the
    // scale stops at 0.75.
    EXPECT_DOUBLE_EQ(label->fittingScale(), 0.75);
}

TEST(TextMeasurerTests, TheEstimateWrapsAndCountsLines) {
    NSAttributedString text("abcd\nef", {{NSAttributedString::Key::font, UIFont::systemFont(10)}});
    CGSize free = TextMeasurer::estimate({text, 0, 0, NSLineBreakMode::byWordWrapping});
    EXPECT_EQ(free, (CGSize{20, 24}));
    CGSize narrow = TextMeasurer::estimate({text, 10, 0, NSLineBreakMode::byWordWrapping});
    // Two characters fit in 10 points, so "abcd" breaks in two and "ef" makes a third line: 3 x 12
    // = 36.
    EXPECT_EQ(narrow.height, 36);
    CGSize oneLine = TextMeasurer::estimate({text, 10, 1, NSLineBreakMode::byWordWrapping});
    // The limit of one line caps the height, whatever the wrapping would need.
    EXPECT_EQ(oneLine.height, 12);
}

// With the estimate (half an em a character, lines 1.2 em), a label of several lines shrinks
// only as far as its height, its line limit and its widest word need.
TEST(UILabelFitting, ALabelOfSeveralLinesShrinksOnlyAsFarAsItMust) {
    struct Case {
        const char* text;
        CGSize size;
        int lines;
        // Bounds for the scale: highest is the largest one that fits, and lowest leaves room for a
        // search that stops a little short of it.
        CGFloat lowest, highest;
    };
    const Case cases[] = {
        {"ab cd ef gh", {100, 100}, 0, 1, 1},                                // wraps onto two lines and fits
        {"ab cd ef gh", {100, 30}, 0, 0.85, 100.0 / 110},                    // one line of 30 points
        {"abcdefghijkl", {100, 200}, 0, 0.78, 100.0 / 120},                  // the word is not broken
        {"ab cd ef gh ij kl mn op qr st", {100, 200}, 2, 0.65, 200.0 / 290}, // two lines at most
        {"abcdefghijklmnopqrstuvwxyz", {100, 200}, 0, 0.5, 0.5},             // the factor's floor
    };
    for (const auto& c : cases) {
        auto label = std::make_shared<UILabel>(CGRect{{0, 0}, c.size});
        label->setFont(UIFont::systemFont(20));
        label->setNumberOfLines(c.lines);
        label->setText(c.text);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumScaleFactor(0.5);
        EXPECT_GE(label->fittingScale(), c.lowest) << c.text;
        // The small allowance covers rounding in bounds such as 100.0 / 110.
        EXPECT_LE(label->fittingScale(), c.highest + 1e-9) << c.text;
    }
}
