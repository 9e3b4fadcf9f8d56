/*
 * Draws labels, image views, switches, text fields, buttons and spinners on a fresh screen and
 * judges them by single pixels or by counts of pixels near a colour. Frames are fixed numbers in
 * points, so the expected places can be worked out from them by hand. Where a width depends on a
 * font, a separate TextLayout of the same text supplies it, and some tests read only that layout
 * and draw nothing. What a test sees is the last draw(), so changes to a view are followed by a
 * new one.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/render/TextLayout.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <fontconfig/fontconfig.h>

namespace {

using ViewPaintersTests = RenderTest;

// Asks fontconfig's current configuration for fonts whose character set holds U+1F600, a grinning
// face. A single match is enough.
bool systemHasEmojiFont() {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, 0x1F600);
    // The pattern keeps its own reference to the set, so charset still has to be destroyed below.
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    // The property names are a variable argument list, which the null pointer ends.
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, properties);
    // Read before the set is freed; a null result counts as no font.
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(properties);
    FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    return found;
}
using Key = NSAttributedString::Key;

// Makes a label that belongs to no view yet; the caller adds it to the tree.
std::shared_ptr<UILabel> label(const CGRect& frame, NSAttributedString text) {
    auto view = std::make_shared<UILabel>(frame);
    view->setAttributedText(std::move(text));
    return view;
}

TEST_P(ViewPaintersTests, ALabelIsShapedOncePerChangeOfItsTextFontOrWidth) {
    auto root = showScreen()->view();
    auto name = std::make_shared<UILabel>(CGRect{20, 100, 200, 60});
    name->setNumberOfLines(2);
    // Texts of their own: what another test laid out is shaped already.
    const std::string own = " " + GetParam();
    name->setText("A TILE WITH A LONG NAME" + own);
    root->addSubview(name);
    // Shapes the first text outside shapedBy, so the first count below starts from a settled
    // label.
    draw();
    using platform::render::TextLayout;
    // Returns how many layouts were made by a change and the draw after it. The difference is used
    // because the counter also holds what was made earlier. setNeedsDisplay forces a redraw even
    // for a change that asks for none, so a result of 0 means the shape was reused and not that
    // drawing was skipped.
    auto shapedBy = [&](const std::function<void()>& change) {
        const auto before = TextLayout::madeCount();
        change();
        name->setNeedsDisplay();
        draw();
        return TextLayout::madeCount() - before;
    };
    EXPECT_EQ(shapedBy([] {}), 0u) << "a redraw alone shapes nothing";
    // A new colour costs a shape as well, just like a new text, font or width.
    EXPECT_EQ(shapedBy([&] { name->setTextColor(UIColor::red()); }), 1u);
    EXPECT_EQ(shapedBy([&] { name->setText("ANOTHER NAME" + own); }), 1u);
    EXPECT_EQ(shapedBy([&] { name->setFont(UIFont::systemFont(20, UIFont::Weight::bold)); }), 1u);
    // The width goes from 200 to 120 while the height stays, so the width alone calls for the new
    // shape.
    EXPECT_EQ(shapedBy([&] { name->setFrame({20, 100, 120, 60}); }), 1u);
    EXPECT_EQ(shapedBy([&] { name->setFrame({40, 200, 120, 60}); }), 0u) << "moving keeps the shape";
    EXPECT_EQ(shapedBy([] {}), 0u);
    // Repeats the line limit, font, colour and width that the first label has by now. A difference
    // in one of them could call for a shape of its own and break the count of 0 below.
    auto twin = std::make_shared<UILabel>(CGRect{20, 300, 120, 60});
    twin->setNumberOfLines(2);
    twin->setFont(UIFont::systemFont(20, UIFont::Weight::bold));
    twin->setTextColor(UIColor::red());
    EXPECT_EQ(shapedBy([&] {
                  twin->setText("ANOTHER NAME" + own);
                  root->addSubview(twin);
              }),
              0u)
        << "a label showing the same text at the same width shares the shape";
    EXPECT_GT(countNear(name->convertRect(name->bounds(), nullptr), kRed, 0.3), 20);
}

TEST_P(ViewPaintersTests, LabelTextInItsFontAndColourWithStrikeThrough) {
    auto root = showScreen()->view();
    auto font = UIFont::named("SFProRounded-Bold", 30);
    ASSERT_TRUE(font);
    // Two words; the gap between them is white unless the strike line crosses it.
    NSMutableAttributedString struck("WWW   WWW",
                                     {{Key::font, font}, {Key::foregroundColor, UIColor::red()}});
    // Three letters, three spaces and three letters make 9 units, so the line runs across the gap
    // too.
    struck.addAttribute(Key::strikethroughStyle, static_cast<int>(NSUnderlineStyle::single), NSRange{0, 9});
    NSAttributedString plain("WWW   WWW", {{Key::font, font}, {Key::foregroundColor, UIColor::red()}});
    auto top = label({10, 100, 300, 60}, struck);
    auto bottom = label({10, 200, 300, 60}, plain);
    root->addSubview(top);
    root->addSubview(bottom);
    draw();
    savePNG();
    // Each label is 300 wide but its text starts at the left edge, so the text's own width is what
    // locates the gap.
    const CGFloat width = top->sizeThatFits({300, 60}).width;
    ASSERT_GT(width, 60);
    EXPECT_GT(countNear({10, 100, width, 60}, kRed, 0.3), 200);
    EXPECT_GT(countNear({10, 200, width, 60}, kRed, 0.3), 200);
    // The middle of the gap: the struck label crosses it in red, the plain one leaves it white.
    const CGRect gapTop{10 + width / 2 - 4, 100, 8, 60}, gapBottom{10 + width / 2 - 4, 200, 8, 60};
    EXPECT_GT(countNear(gapTop, kRed, 0.3), 0);
    EXPECT_EQ(countNear(gapBottom, kRed, 0.3), 0);
    // Nothing may be painted above the first label, whose frame starts at 100.
    EXPECT_EQ(countNear({10, 0, 300, 95}, kRed, 0.3), 0);
}

TEST_P(ViewPaintersTests, LabelShowsAtMostItsNumberOfLines) {
    auto root = showScreen()->view();
    NSAttributedString lines("WWW WWW WWW WWW", {{Key::font, UIFont::named("SFProRounded-Bold", 30)},
                                                 {Key::foregroundColor, UIColor::red()}});
    // Both frames run from 100 to 400 with their centre at 250, so two lines lie within 210 to 290
    // and four within 170 to 330. The width of 100 leaves room for one word on a line.
    auto two = label({10, 100, 100, 300}, lines);
    two->setNumberOfLines(2);
    two->setLineBreakMode(NSLineBreakMode::byWordWrapping);
    auto all = label({160, 100, 100, 300}, lines);
    // Zero lifts the limit on lines.
    all->setNumberOfLines(0);
    root->addSubview(two);
    root->addSubview(all);
    draw();
    // Four lines of under 40 points each, centred: the limited label shows two of them in the
    // middle 80 points, the other all four over the middle 160.
    EXPECT_EQ(countNear({10, 100, 100, 105}, kRed, 0.3), 0);
    EXPECT_GT(countNear({10, 210, 100, 80}, kRed, 0.3), 100);
    EXPECT_EQ(countNear({10, 295, 100, 105}, kRed, 0.3), 0);
    // These two bands hold the first and the fourth line, the ones that the limited label leaves
    // out.
    EXPECT_GT(countNear({160, 170, 100, 40}, kRed, 0.3), 100);
    EXPECT_GT(countNear({160, 290, 100, 40}, kRed, 0.3), 100);
}

TEST_P(ViewPaintersTests, TheThreeSymbolsAreDrawnByTheBundledFonts) {
    auto root = showScreen()->view();
    // Private use code points, which Unicode gives no meaning, so they show only if a font in use
    // assigns glyphs to them.
    const std::vector<std::string> symbols = {"\U00100307", "\U00100189", "\U001002B5"};
    CGFloat x = 20;
    for (const auto& symbol : symbols) {
        NSAttributedString text(symbol, {{Key::font, UIFont::named("SFProRounded-Regular", 40)},
                                         {Key::foregroundColor, UIColor::black()}});
        platform::render::TextLayout layout(text, {});
        // Pango counts here the characters for which no font had a glyph. A glyph could still be
        // blank, so the pixels are counted after drawing as well.
        EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.layout()), 0) << symbol;
        root->addSubview(label({x, 100, 60, 60}, text));
        // Frames 60 wide every 80 points start at 20, 100 and 180; the counting loop below relies
        // on the same step.
        x += 80;
    }
    draw();
    savePNG();
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(countNear({20.0 + 80 * i, 100, 60, 60}, kBlack, 0.3), 100) << i;
}

TEST_P(ViewPaintersTests, AccentsAndPunctuationHaveGlyphs) {
    NSAttributedString text("TIME’S UP! Ünïcode «Ça va?»",
                            {{Key::font, UIFont::named("SFProRounded-Semibold", 20)}});
    // Shaping is enough to learn which glyphs are found, so nothing is drawn. One character
    // without a glyph makes the count differ from 0.
    platform::render::TextLayout layout(text, {});
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.layout()), 0);
}

TEST_P(ViewPaintersTests, EmojiFallBackToTheSystemEmojiFont) {
    // Which emoji fonts exist depends on the machine, so without one the test is skipped and does
    // not fail.
    if (!systemHasEmojiFont())
        GTEST_SKIP() << "no colour emoji font installed (Debian: fonts-noto-color-emoji)";
    NSAttributedString text("Great job 😀🎉", {{Key::font, UIFont::named("SFProRounded-Bold", 20)}});
    platform::render::TextLayout layout(text, {});
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.layout()), 0);
}

TEST_P(ViewPaintersTests, ImageContentModes) {
    auto root = showScreen()->view();
    // Two pixels wide, one high: red then blue.
    auto image = std::make_shared<UIImage>(
        std::make_shared<const CGImage>(2, 1, std::vector<std::uint32_t>{0xFFFF0000, 0xFF0000FF}));
    // A picture twice as wide as high fits a 100-point square as 100 by 50, from y 125 to 175.
    // That puts y 105 in the empty band above it and y 150 inside.
    auto fit = std::make_shared<UIImageView>(CGRect{0, 100, 100, 100});
    fit->setImage(image);
    fit->setContentMode(UIViewContentMode::scaleAspectFit);
    // Stretched to the square, the red half covers x 150 to 200 and the blue half 200 to 250, over
    // the full height. The points tested lie near opposite corners.
    auto fill = std::make_shared<UIImageView>(CGRect{150, 100, 100, 100});
    fill->setImage(image);
    fill->setContentMode(UIViewContentMode::scaleToFill);
    root->addSubview(fit);
    root->addSubview(fill);
    draw();
    EXPECT_COLOR(at(10, 105), kWhite); // fit leaves bands above and below
    EXPECT_COLOR(at(10, 150), kRed);
    EXPECT_COLOR(at(90, 150), kBlue);
    EXPECT_COLOR(at(160, 105), kRed); // fill stretches to the whole frame
    EXPECT_COLOR(at(240, 195), kBlue);
}

TEST_P(ViewPaintersTests, AShrunkPictureShowsItsOwnPixelsEachTimeAndItsReplacementsToo) {
    auto root = showScreen()->view();
    // Pictures far larger than their place: left half one colour, right half another.
    auto picture = [](std::uint32_t left, std::uint32_t right) {
        std::vector<std::uint32_t> pixels(600 * 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x)
                pixels[static_cast<std::size_t>(y * 600 + x)] = x < 300 ? left : right;
        return std::make_shared<UIImage>(std::make_shared<const CGImage>(600, 600, std::move(pixels)));
    };
    auto view = std::make_shared<UIImageView>(CGRect{20, 100, 100, 100});
    view->setImage(picture(0xFFFF0000, 0xFF0000FF));
    root->addSubview(view);
    // The second round draws the same picture again, so a scaled copy kept from the first round
    // has to show the same colours. The halves meet at x 70, between the two points tested.
    for (int frame = 0; frame < 2; ++frame) {
        view->setNeedsDisplay();
        draw();
        EXPECT_COLOR(at(40, 150), kRed);
        EXPECT_COLOR(at(100, 150), kBlue);
    }
    // A new picture of the same size is never the old one's kept copy.
    view->setImage(picture(0xFF0000FF, 0xFFFF0000));
    draw();
    EXPECT_COLOR(at(40, 150), kBlue);
    EXPECT_COLOR(at(100, 150), kRed);
}

TEST_P(ViewPaintersTests, SwitchShowsItsState) {
    auto root = showScreen()->view();
    auto on = std::make_shared<UISwitch>(CGRect{20, 100, 51, 31});
    // Pure blue sets the track apart from the white knob and background.
    on->setOnTintColor(std::make_shared<UIColor>(0, 0, 1, 1));
    on->setOn(true);
    auto off = std::make_shared<UISwitch>(CGRect{20, 200, 51, 31});
    root->addSubview(on);
    root->addSubview(off);
    draw();
    EXPECT_COLOR(at(30, 115), kBlue);  // the track, left of the knob
    // The frame ends at 20 + 51 = 71, and a knob about as wide as the switch is high has its
    // centre near 71 - 31 / 2 = 55.5.
    EXPECT_COLOR(at(56, 115), kWhite); // the knob on the right
    EXPECT_FALSE(near(at(60, 215), kBlue));
}

TEST_P(ViewPaintersTests, TextFieldPlaceholderTextCaretAndComposition) {
    auto root = showScreen()->view();
    auto field = std::make_shared<UITextField>(CGRect{20, 100, 250, 40});
    field->setFont(UIFont::named("SFProRounded-Bold", 24));
    // Text is red, the placeholder blue and the caret black, so each can be counted apart from the
    // others in the same frame.
    field->setTextColor(UIColor::red());
    field->setAttributedPlaceholder(
        NSAttributedString("Type here", {{Key::font, UIFont::named("SFProRounded-Bold", 24)},
                                         {Key::foregroundColor, std::make_shared<UIColor>(0, 0, 1, 1)}}));
    field->setTintColor(UIColor::black());
    root->addSubview(field);
    draw();
    EXPECT_GT(countNear({20, 100, 250, 40}, kBlue, 0.3), 50);
    EXPECT_EQ(countNear({20, 100, 250, 40}, kRed, 0.3), 0);

    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("WW");
    // The composition goes in after the inserted letters, so the field shows "WWMM" while "MM" is
    // still unconfirmed. Once there is text, no blue of the placeholder may remain.
    field->setMarkedText("MM");
    draw();
    savePNG();
    EXPECT_EQ(countNear({20, 100, 250, 40}, kBlue, 0.3), 0);
    EXPECT_GT(countNear({20, 100, 250, 40}, kRed, 0.3), 100);
    // The caret stands after the composition, in the tint colour.
    NSAttributedString typed("WWMM", {{Key::font, UIFont::named("SFProRounded-Bold", 24)}});
    // Measures the same four letters in the same font; the text starts at the field's left edge, x
    // 20. The caret is then looked for in a column 3 points wide, which allows for rounding.
    const CGFloat caretX = 20 + platform::render::TextLayout(typed, {}).caretOffset(4);
    EXPECT_GT(countNear({caretX - 1, 110, 3, 20}, kBlack, 0.3), 5);
    field->resignFirstResponder();
}

// A placeholder with nothing set, or with only a colour, takes the field's font, and the
// placeholder grey unless it has a colour of its own.
TEST_P(ViewPaintersTests, PlaceholdersShowInTheFieldsFontAndTheirColour) {
    // The placeholder grey over white.
    const CGColor grey{1 - 0.3 * (1 - 60 / 255.0), 1 - 0.3 * (1 - 60 / 255.0), 1 - 0.3 * (1 - 67 / 255.0), 1};
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture; whatever they need
        // comes through the field.
        void (*set)(UITextField&);
        CGColor ink;
    };
    const Case cases[] = {
        {"plain", [](UITextField& f) { f.setPlaceholder("WWWW"); }, grey},
        {"coloured",
         [](UITextField& f) {
             f.setAttributedPlaceholder(
                 NSAttributedString("WWWW", {{Key::foregroundColor, std::make_shared<UIColor>(0, 0, 1, 1)}}));
         },
         kBlue},
    };
    const auto font = UIFont::named("SFProRounded-Bold", 30);
    // Measured apart from the field, with the font given directly, so a placeholder drawn in
    // another size cannot match it by accident.
    const CGFloat expectedWidth =
        platform::render::TextLayout(NSAttributedString("WWWW", {{Key::font, font}}), {}).size().width;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = showScreen()->view();
        auto field = std::make_shared<UITextField>(CGRect{20, 100, 300, 50});
        field->setFont(font);
        c.set(*field);
        root->addSubview(field);
        draw();
        EXPECT_GT(countNear({20, 100, 300, 50}, c.ink, 0.06), 100);
        // The ink spans the text's width in the field's font, not in a small default one.
        CGFloat minX = 1e9, maxX = -1;
        // Samples every half point over the field's frame, 600 by 100 readings, and keeps the
        // leftmost and rightmost that are not white.
        for (CGFloat x = 20; x < 320; x += 0.5)
            for (CGFloat y = 100; y < 150; y += 0.5)
                if (!near(at(x, y), kWhite, 0.1)) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        // A layout's width includes the small space beside the outer letters, which holds no ink,
        // hence the 6 points of tolerance.
        EXPECT_NEAR(maxX - minX, expectedWidth, 6);
        field->removeFromSuperview();
    }
}

TEST_P(ViewPaintersTests, ALongTextSlidesSoTheCaretStaysInTheField) {
    auto root = showScreen()->view();
    auto field = std::make_shared<UITextField>(CGRect{20, 100, 120, 40});
    field->setFont(UIFont::named("SFProRounded-Bold", 24));
    field->setTextColor(UIColor::red());
    field->setTintColor(UIColor::black());
    root->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // Twelve wide letters at size 24 need far more than the field's 120 points, so the text has to
    // slide.
    field->insertText("WWWWWWWWWWWW");
    draw();
    // The caret at the end is at the field's right edge, and the text does not spill out.
    EXPECT_GT(countNear({130, 110, 10, 20}, kBlack, 0.3), 5);
    EXPECT_EQ(countNear({140, 100, 100, 40}, kRed, 0.3), 0);
    EXPECT_GT(countNear({20, 100, 110, 40}, kRed, 0.3), 100);
    field->resignFirstResponder();
}

TEST_P(ViewPaintersTests, PressedButtonFadesItsTitle) {
    auto root = showScreen()->view();
    auto button = std::make_shared<UIButton>(CGRect{20, 100, 200, 60});
    button->setTitle("WWWW", UIControl::normal);
    button->setTitleColor(UIColor::black(), UIControl::normal);
    button->titleLabel()->setFont(UIFont::named("SFProRounded-Bold", 40));
    root->addSubview(button);
    draw();
    // The count before the press is the yardstick, so no glyph area is written down. The tolerance
    // is tight enough that faded ink no longer passes for black: of 1000 dark pixels fewer than
    // 100 may remain.
    const int dark = countNear({20, 100, 200, 60}, kBlack, 0.2);
    EXPECT_GT(dark, 200);
    button->setHighlighted(true);
    ASSERT_TRUE(button->isHighlighted());
    draw();
    EXPECT_LT(countNear({20, 100, 200, 60}, kBlack, 0.2), dark / 10);
}

TEST_P(ViewPaintersTests, ActivityIndicatorTurns) {
    auto root = showScreen()->view();
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorView::Style::large);
    spinner->setColor(UIColor::black());
    spinner->setFrame({100, 100, 40, 40});
    root->addSubview(spinner);
    spinner->startAnimating();
    draw();
    std::vector<double> before;
    // Reads eight points 45 degrees apart on a circle of radius 14 round the spinner's centre at
    // 120, 120. The first is at the top, (120, 106), and the third at the right, (134, 120). For
    // black on white, the red channel alone tells how dark each one is.
    for (int i = 0; i < 8; ++i)
        before.push_back(
            at(120 + 14 * std::cos(i * M_PI / 4 - M_PI / 2), 120 + 14 * std::sin(i * M_PI / 4 - M_PI / 2))
                .red);
    EXPECT_GT(countNear({100, 100, 40, 40}, kBlack, 0.3), 10);
    // The clock is moved by hand, and the running animation must then ask for a redraw by itself.
    // The pause must not equal whole turns, or both readings would match.
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(UIView::screenNeedsRedraw());
    draw();
    std::vector<double> after;
    // The same eight points in the same order, so the two lists can be compared entry by entry.
    for (int i = 0; i < 8; ++i)
        after.push_back(
            at(120 + 14 * std::cos(i * M_PI / 4 - M_PI / 2), 120 + 14 * std::sin(i * M_PI / 4 - M_PI / 2))
                .red);
    EXPECT_NE(before, after);
    spinner->stopAnimating();
}

// Fixed frames reach x 320 and y 400, so a profile added here needs a screen at least that large.
INSTANTIATE_TEST_SUITE_P(Profiles, ViewPaintersTests, ::testing::Values("iphone-se", "iphone-13"));

} // namespace
