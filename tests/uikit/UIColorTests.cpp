/*
 * Checks colour values, hex parsing, appearance-dependent system colours and the catalogue of
 * named colours. The catalogue is a shared object that keeps what it has read, so tests call
 * reload to drop that, and the file is read at the next lookup. The fixture pairs this with
 * temporary resources and a console capture, which lets each test write its own Colors.json and
 * count the messages.
 */
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIColorCatalog.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryResources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class UIColorCatalogTests : public ::testing::Test {
protected:
    void SetUp() override { UIColorCatalog::shared().reload(); }
    // Drops colours read from the temporary file, so that later tests do not find them in the
    // shared catalogue.
    void TearDown() override { UIColorCatalog::shared().reload(); }
    testsupport::TemporaryResources resources;
    testsupport::ConsoleCapture console;
    std::vector<std::string>& lines = console.lines;
};

} // namespace

TEST(UIColorTests, ComponentsAreClampedAndKept) {
    UIColor c(36 / 255.0, 123 / 255.0, 160 / 255.0, 1);
    EXPECT_DOUBLE_EQ(c.redComponent(), 36 / 255.0);
    EXPECT_DOUBLE_EQ(c.blueComponent(), 160 / 255.0);
    // The components 36, 123 and 160 are 24, 7B and A0 in hex. A fully opaque colour is written
    // without alpha digits.
    EXPECT_EQ(c.hexString(), "#247BA0");
    // Components outside 0 to 1 are cut to the nearest end: 2 and 3 become 1, and -1 becomes 0.
    UIColor over(2, -1, 0.5, 3);
    EXPECT_EQ(over.cgColor(), (CGColor{1, 0, 0.5, 1}));
    // The two-argument form takes a grey level, copied to all three components, and an alpha.
    UIColor white(0.25, 0.5);
    EXPECT_EQ(white.cgColor(), (CGColor{0.25, 0.25, 0.25, 0.5}));
}

TEST(UIColorTests, HexTextsParseOrGiveNothing) {
    struct Case {
        const char* text;
        bool valid;
        CGColor color;
    };
    // Accepted texts have six or eight digits, in either case, with or without the hash sign. The
    // optional last pair is alpha, so 80 gives 128 / 255. Short, seven-digit, empty and non-hex
    // texts give null.
    const Case cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},
        {"00ff00", true, {0, 1, 0, 1}},
        {"#0000FF80", true, {0, 0, 1, 128 / 255.0}},
        {"#FFF", false, {}},
        {"#GG0000", false, {}},
        {"", false, {}},
        {"#FF00001", false, {}},
    };
    for (const auto& c : cases) {
        auto color = UIColor::fromHex(c.text);
        // Asserting here keeps a wrongly rejected text from going on unnoticed, as the colour
        // check below is skipped for null.
        ASSERT_EQ(color != nullptr, c.valid) << c.text;
        if (color) {
            EXPECT_TRUE(color->isApproximatelyEqual(UIColor(c.color))) << c.text;
        }
    }
}

TEST(UIColorTests, CgColorRoundTripAndTolerance) {
    auto color = std::make_shared<UIColor>(0.2, 0.4, 0.6, 0.8);
    UIColor back(color->cgColor());
    EXPECT_EQ(back, *color);
    // A difference of 0.0005 in one component passes and one of 0.01 does not, so the tolerance
    // lies between the two.
    EXPECT_TRUE(back.isApproximatelyEqual(UIColor(0.2005, 0.4, 0.6, 0.8)));
    EXPECT_FALSE(back.isApproximatelyEqual(UIColor(0.21, 0.4, 0.6, 0.8)));
}

TEST(UIColorTests, SystemColoursFollowTheAppearance) {
    auto label = UIColor::label();
    EXPECT_EQ(label->resolvedColor(UIUserInterfaceStyle::light), (CGColor{0, 0, 0, 1}));
    EXPECT_EQ(label->resolvedColor(UIUserInterfaceStyle::dark), (CGColor{1, 1, 1, 1}));
    EXPECT_EQ(UIColor::white()->resolvedColor(UIUserInterfaceStyle::dark), (CGColor{1, 1, 1, 1}));
    EXPECT_EQ(UIColor::clear()->alphaComponent(), 0);
    // Pointers are compared here, so looking a system colour up by name has to give the same
    // object as its accessor.
    EXPECT_EQ(UIColor::systemColor("systemRed"), UIColor::systemRed());
    EXPECT_EQ(UIColor::systemColor("notAColour"), nullptr);
}

TEST_F(UIColorCatalogTests, NamedColoursComeFromTheCatalogue) {
    resources.write("Colors.json",
                    R"({"ThemColor": {"any": "#FF7A2F", "dark": "#102030"}, "Plain": {"any": "#00000080"}})");
    auto theme = UIColor::named("ThemColor");
    ASSERT_TRUE(theme);
    // The plain hex text comes from the "any" entry; "dark" is used only when that appearance is
    // asked for.
    EXPECT_EQ(theme->hexString(), "#FF7A2F");
    EXPECT_EQ(UIColor(theme->resolvedColor(UIUserInterfaceStyle::dark)).hexString(), "#102030");
    EXPECT_EQ(UIColor::named("Plain")->hexString(), "#00000080");
    // An unknown name in a readable catalogue gives null without a message, unlike a broken file.
    EXPECT_EQ(UIColor::named("Missing"), nullptr);
    EXPECT_TRUE(lines.empty());
}

TEST_F(UIColorCatalogTests, NoCatalogueGivesNoColourAndNoMessage) {
    EXPECT_EQ(UIColor::named("ThemColor"), nullptr);
    EXPECT_TRUE(lines.empty());
}

TEST_F(UIColorCatalogTests, BrokenCataloguesAreNamedOnTheConsole) {
    // In order: invalid JSON, a list at the top level, a colour that is not an object, an entry
    // lacking "any", and a colour text that does not parse.
    const char* broken[] = {
        "{ not json",
        R"(["ThemColor"])",
        R"({"ThemColor": "#FF0000"})",
        R"({"ThemColor": {"dark": "#FF0000"}})",
        R"({"ThemColor": {"any": "red"}})",
    };
    for (const char* text : broken) {
        lines.clear();
        // Without this the result of the previous round would be kept. It can come before the
        // write because the file is not read until the lookup below.
        UIColorCatalog::shared().reload();
        resources.write("Colors.json", text);
        EXPECT_EQ(UIColor::named("ThemColor"), nullptr) << text;
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("Colors.json"), std::string::npos) << lines[0];
    }
}

TEST_F(UIColorCatalogTests, WrittenCatalogueReadsBackTheSame) {
    // Each entry holds the "any" colour and an optional dark one; Other leaves it out to check
    // that absence survives the round trip.
    UIColorCatalog::Entries entries{{"ThemColor", {{1, 122 / 255.0, 47 / 255.0, 1}, CGColor{0, 0, 0, 0.5}}},
                                    {"Other", {{0, 0, 1, 1}, std::nullopt}}};
    std::string error;
    auto file = resources.path() / "Colors.json";
    ASSERT_TRUE(UIColorCatalog::write(file, entries, error)) << error;
    auto read = UIColorCatalog::read(file, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    // Compared with a tolerance, since colours stored as hex have only 256 steps per component.
    EXPECT_TRUE(UIColor(read->at("ThemColor").any).isApproximatelyEqual(UIColor(entries["ThemColor"].any)));
    ASSERT_TRUE(read->at("ThemColor").dark);
    EXPECT_FALSE(read->at("Other").dark);
}

TEST(UIColorTests, TheShippedCatalogueHasTheThemeColour) {
    // Without the fixture no temporary resources are in place, so after this reload the lookup
    // uses the application's own catalogue.
    UIColorCatalog::shared().reload();
    auto theme = UIColor::named("ThemColor");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->alphaComponent(), 1);
    UIColorCatalog::shared().reload();
}
