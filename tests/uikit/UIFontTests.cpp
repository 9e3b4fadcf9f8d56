/*
 * Checks how UIFont finds registered faces by name and makes system fonts without them. The face
 * registry is shared by the whole process, so the fixture swaps in a single known face for each
 * test and puts the earlier ones back afterwards.
 */
#include "platform/uikit/FontRegistry.h"
#include "platform/uikit/UIFont.h"

#include <gtest/gtest.h>

namespace {

class UIFontTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy must be taken before clear(), or the faces registered earlier could not be
        // restored.
        saved = FontRegistry::shared().faces();
        FontRegistry::shared().clear();
        FontRegistry::shared().registerFace(
            {"SFProRounded-Bold", "SF Pro Rounded", UIFont::Weight::bold, ""});
    }
    void TearDown() override {
        // Clearing first keeps the test's own face from staying among the restored ones.
        FontRegistry::shared().clear();
        for (const auto& face : saved)
            FontRegistry::shared().registerFace(face);
    }
    std::vector<FontRegistry::Face> saved;
};

} // namespace

TEST_F(UIFontTests, RegisteredNamesMakeFontsAndOthersNone) {
    auto bold = UIFont::named("SFProRounded-Bold", 17);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->fontName(), "SFProRounded-Bold");
    EXPECT_EQ(bold->familyName(), "SF Pro Rounded");
    EXPECT_EQ(bold->pointSize(), 17);
    EXPECT_EQ(bold->weight(), UIFont::Weight::bold);
    EXPECT_FALSE(bold->isSystemFont());
    // Another face name of the same family finds nothing: the lookup does not fall back to a
    // relative that is registered.
    EXPECT_EQ(UIFont::named("SFProRounded-Regular", 17), nullptr);
    EXPECT_EQ(UIFont::named("", 17), nullptr);
}

TEST_F(UIFontTests, WithSizeKeepsTheFace) {
    auto bold = UIFont::named("SFProRounded-Bold", 17);
    auto bigger = bold->withSize(19);
    EXPECT_EQ(bigger->fontName(), bold->fontName());
    EXPECT_EQ(bigger->pointSize(), 19);
    // withSize hands back a separate font, so the one it was called on keeps its 17 points.
    EXPECT_EQ(bold->pointSize(), 17);
}

TEST_F(UIFontTests, SystemFontsNeedNoRegistration) {
    auto regular = UIFont::systemFont(17);
    auto bold = UIFont::boldSystemFont(18);
    auto semibold = UIFont::systemFont(12, UIFont::Weight::semibold);
    EXPECT_TRUE(regular->isSystemFont());
    EXPECT_EQ(regular->pointSize(), 17);
    EXPECT_EQ(bold->weight(), UIFont::Weight::bold);
    EXPECT_EQ(semibold->weight(), UIFont::Weight::semibold);
    // The weight shows in a system font's name, not just in weight().
    EXPECT_NE(regular->fontName(), bold->fontName());
}
