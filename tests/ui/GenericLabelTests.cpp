/*
 * Checks a label whose line spacing lives in a paragraph style of its attributed text. Setting the
 * space rebuilds that text from the plain string and the alignment, and the spacing must hold
 * whichever of space and text is set first. Labels loaded from interface files also go through
 * waking, where the font is adjusted to the screen or replaced if its face is unknown.
 */
#include "platform/uikit/FontRegistry.h"
#include "platform/uikit/nib/UINib.h"
#include "ui/GenericLabel.h"

#include <gtest/gtest.h>

TEST(GenericLabelTests, SpaceRebuildsTheTextWithLineSpacingAndAlignment) {
    auto label = std::make_shared<GenericLabel>();
    label->setText("abc");
    label->setTextAlignment(NSTextAlignment::center);
    auto font = UIFont::systemFont(30);
    // Text with a font attribute goes in first, so the count of attributes below can show that the
    // rebuild carries none of the old ones over.
    NSMutableAttributedString styled("old");
    styled.addAttribute(NSAttributedString::Key::font, font, {0, 3});
    label->setAttributedText(styled);
    label->setText("abc");
    label->setSpace(6);
    EXPECT_EQ(label->space(), 6);
    ASSERT_TRUE(label->attributedText());
    const auto& text = *label->attributedText();
    EXPECT_EQ(text.string(), "abc");
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].attributes.size(), 1u); // the paragraph style and nothing else
    auto style = text.paragraphStyle(0);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->lineSpacing(), 6);
    EXPECT_EQ(style->alignment(), NSTextAlignment::center);
}

TEST(GenericLabelTests, SpaceOnALabelWithoutTextInstallsAnEmptyText) {
    auto label = std::make_shared<GenericLabel>();
    label->setSpace(4);
    // The text must exist though it is empty; a label that skipped the rebuild would have none.
    ASSERT_TRUE(label->attributedText());
    EXPECT_EQ(label->attributedText()->string(), "");
}

TEST(GenericLabelTests, InterfaceFilesSetSpaceAndWakeTheLabel) {
    // The file below asks for this face by name, so it is registered before the file is read; an
    // unknown face would end as the system font.
    FontRegistry::shared().registerFace(
        {"SFProRounded-Semibold", "SF Pro Rounded", UIFont::Weight::semibold, ""});
    auto objects = UINib::fromText(R"({"objects": [{"class": "GenericLabel", "properties": {
        "text": "Two\nlines", "font": {"name": "SFProRounded-Semibold", "size": 17}, "space": 8}}]})",
                                   "GenericLabel.json")
                       ->instantiate(nullptr);
    ASSERT_TRUE(objects);
    auto label = std::dynamic_pointer_cast<GenericLabel>(objects->front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->space(), 8);
    EXPECT_EQ(label->attributedText()->paragraphStyle(0)->lineSpacing(), 8);
    // The default device is 844 points tall: the size stays.
    EXPECT_EQ(label->font()->fontName(), "SFProRounded-Semibold");
    EXPECT_EQ(label->font()->pointSize(), 17);
}

TEST(GenericLabelTests, SpaceWrittenBeforeTheTextStillSpacesIt) {
    // Space stands first in the file, so the text and the alignment both arrive after it. Each
    // must lead to a text that has the spacing as well as the new value.
    auto objects = UINib::fromText(R"({"objects": [{"class": "GenericLabel", "properties": {
        "space": 5, "text": "Late", "textAlignment": "center"}}]})",
                                   "GenericLabel.json")
                       ->instantiate(nullptr);
    ASSERT_TRUE(objects);
    auto label = std::dynamic_pointer_cast<GenericLabel>(objects->front());
    // Stops the test if the cast or the text is missing, as the lines below dereference both.
    ASSERT_TRUE(label && label->attributedText());
    EXPECT_EQ(label->attributedText()->string(), "Late");
    EXPECT_EQ(label->attributedText()->paragraphStyle(0)->lineSpacing(), 5);
    EXPECT_EQ(label->attributedText()->paragraphStyle(0)->alignment(), NSTextAlignment::center);
}

TEST(GenericLabelTests, AnUnknownFaceFallsBackToTheDefaultFont) {
    auto label = std::make_shared<GenericLabel>();
    // This font object names a face that is not registered. Waking is called by hand, since no
    // interface file is loaded here, and is the step that replaces the font.
    label->setFont(std::make_shared<UIFont>("Gone-Face", "Gone", UIFont::Weight::regular, 17, false));
    label->awakeFromNib();
    EXPECT_TRUE(label->font()->isSystemFont());
}
