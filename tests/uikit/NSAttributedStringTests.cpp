/*
 * Checks how attributed text is divided into runs, stretches with equal attributes that carry both
 * a UTF-16 range and UTF-8 byte offsets. Ranges are given as location and length in UTF-16 units.
 * The tests change attributes over a range and then read back the runs or the attributes at single
 * indices.
 */
#include "platform/uikit/NSAttributedString.h"

#include <gtest/gtest.h>

using Key = NSAttributedString::Key;

TEST(NSAttributedStringTests, PlainTextHasOneRunOverItsUtf16Length) {
    NSAttributedString text("a😀b");
    EXPECT_EQ(text.length(), 4u); // the emoji is a surrogate pair
    auto runs = text.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].range, (NSRange{0, 4}));
    // In bytes the text is 1 + 4 + 1 = 6 long, so the run's byte end differs from its UTF-16 end
    // of 4.
    EXPECT_EQ(runs[0].utf8End, text.string().size());
    // Empty text has no runs at all, not one run of length zero.
    EXPECT_TRUE(NSAttributedString("").runs().empty());
}

TEST(NSAttributedStringTests, AttributesApplyToUtf16RangesAndMapToBytes) {
    // "Made with ♥ from": the glyph is one UTF-16 unit but three UTF-8 bytes.
    NSMutableAttributedString text("Made with \u2665 from");
    // "Made with " takes ten units, so the glyph sits at index 10 and splits the text into runs of
    // 10, 1 and 5 units.
    text.addAttribute(Key::foregroundColor, UIColor::white(), {10, 1});
    auto runs = text.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].range, (NSRange{10, 1}));
    EXPECT_EQ(text.string().substr(runs[1].utf8Begin, runs[1].utf8End - runs[1].utf8Begin), "\u2665");
    EXPECT_EQ(text.foregroundColor(10), UIColor::white());
    EXPECT_EQ(text.foregroundColor(9), nullptr);
    EXPECT_EQ(text.foregroundColor(11), nullptr);
    NSRange effective;
    // Index 3 lies inside the first run, and the out parameter receives the whole of that run.
    text.attributes(3, &effective);
    EXPECT_EQ(effective, (NSRange{0, 10}));
}

TEST(NSAttributedStringTests, OverlappingChangesSplitAndMergeRuns) {
    NSMutableAttributedString text("abcdef");
    auto font = UIFont::systemFont(12);
    text.addAttribute(Key::font, font, {0, 4});
    // The font covers units 0 to 3 and the strikethrough 2 to 5, so the runs are font alone, both,
    // and strikethrough alone, two units each.
    text.addAttribute(Key::strikethroughStyle, static_cast<int>(NSUnderlineStyle::single), {2, 4});
    ASSERT_EQ(text.runs().size(), 3u);
    EXPECT_EQ(text.runs()[1].range, (NSRange{2, 2}));
    EXPECT_EQ(text.runs()[1].attributes.size(), 2u);
    text.removeAttribute(Key::strikethroughStyle, {0, 6});
    ASSERT_EQ(text.runs().size(), 2u); // equal neighbours merge again
    EXPECT_EQ(text.runs()[0].range, (NSRange{0, 4}));
    // Equal by value: another font of the same name and size.
    NSMutableAttributedString same("abcdef");
    same.addAttribute(Key::font, UIFont::systemFont(12), {0, 4});
    EXPECT_EQ(text, same);
}

TEST(NSAttributedStringTests, RangesPastTheEndAreCut) {
    NSMutableAttributedString text("abc");
    text.addAttribute(Key::kern, 1.5, {1, 100});
    // This range starts past the end and must change nothing, while the one before it is cut from
    // 100 units to 2. Index 2 therefore keeps 1.5, and index 3, equal to the length, has no
    // attribute.
    text.addAttribute(Key::kern, 2.0, {10, 1});
    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.runs()[1].range, (NSRange{1, 2}));
    EXPECT_EQ(std::get<double>(*text.attribute(Key::kern, 2)), 1.5);
    EXPECT_EQ(text.attribute(Key::kern, 3), nullptr);
}

TEST(NSAttributedStringTests, InitialAttributesCoverTheWholeTextAndAppendKeepsBoth) {
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setLineSpacing(6);
    style->setAlignment(NSTextAlignment::center);
    NSMutableAttributedString text("abc", {{Key::paragraphStyle, std::shared_ptr<NSParagraphStyle>(style)}});
    EXPECT_EQ(text.paragraphStyle(2)->lineSpacing(), 6);
    // The appended text keeps its lack of attributes: units 3 and 4 do not take on the style
    // before them, which makes a second run.
    text.append(NSAttributedString("de"));
    EXPECT_EQ(text.string(), "abcde");
    EXPECT_EQ(text.length(), 5u);
    EXPECT_EQ(text.paragraphStyle(3), nullptr);
    EXPECT_EQ(text.runs().size(), 2u);
}
