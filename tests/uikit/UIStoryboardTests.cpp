/*
 * Drives storyboards written as JSON and checks which view controllers come out and what reaches
 * the console when the input is wrong. The fixture writes a view file for SceneVC and captures
 * console lines; a test then writes its storyboard file, builds a UIStoryboard by that name and
 * asks it for scenes. A failure shows as a null controller or an invalid storyboard together with
 * exactly one captured line. The last test stands apart from the fixture and loads Main without
 * writing any file first.
 */
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/nib/UIStoryboard.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryResources.h"

#include <gtest/gtest.h>

class SceneVC : public UIViewController {
    ZB_OBJECT(SceneVC)
public:
    // Weak because the view tree holds the label. It stays empty until the view is loaded, so
    // tests lock it and check the result.
    std::weak_ptr<UILabel> lblTitle;
    int loads = 0;
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        ++loads;
    }
};

ZB_REGISTER_CLASS(SceneVC, UIViewController) {
    // The key in the view file's "outlets" must match this name for the label to be connected.
    c.outlet("lblTitle", &SceneVC::lblTitle);
}

namespace {

class UIStoryboardTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The scenes name no view file. This one is found by the class name SceneVC, and its
        // outlet entry ties lblTitle to the label with id "t".
        resources.write("nibs/SceneVC.json", R"({"owner": "SceneVC", "objects": [{"class": "UIView",
            "subviews": [{"class": "UILabel", "id": "t", "properties": {"text": "Scene"}}]}],
            "outlets": {"lblTitle": "t"}})");
    }
    testsupport::TemporaryResources resources;
    testsupport::ConsoleCapture console;
    // A reference, so clearing it empties the capture itself.
    std::vector<std::string>& lines = console.lines;
};

} // namespace

TEST_F(UIStoryboardTests, ScenesAreMadeByIdentifierAndLoadTheirViewOnFirstUse) {
    resources.write("nibs/Main.storyboard.json", R"({
        // The game screen and a plain launch screen.
        "initial": "Launch",
        "scenes": {
            "GameVC": {"class": "SceneVC", "properties": {"title": "Game"}},
            "Launch": {"class": "UIViewController"}
        }})");
    UIStoryboard storyboard("Main");
    ASSERT_TRUE(storyboard.isValid());
    auto game = std::dynamic_pointer_cast<SceneVC>(storyboard.instantiateViewController("GameVC"));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->title(), "Game");
    EXPECT_FALSE(game->isViewLoaded()); // properties set between making and showing come first
    EXPECT_EQ(game->loads, 0);
    // This is the call that loads the view: viewDidLoad runs once and the outlet is filled from
    // the file written in SetUp.
    game->loadViewIfNeeded();
    EXPECT_EQ(game->loads, 1);
    ASSERT_TRUE(game->lblTitle.lock());
    EXPECT_EQ(game->lblTitle.lock()->text(), "Scene");
    EXPECT_NE(storyboard.instantiateViewController("GameVC"), game); // a new screen each time

    auto launch = storyboard.instantiateInitialViewController();
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->className(), "UIViewController");
    EXPECT_TRUE(launch->view()->subviews().empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(UIStoryboardTests, UnknownIdentifiersGiveNothingAndOneLine) {
    resources.write("nibs/Main.storyboard.json", R"({"scenes": {"GameVC": {"class": "SceneVC"}}})");
    UIStoryboard storyboard("Main");
    EXPECT_EQ(storyboard.instantiateViewController("ResultVC"), nullptr);
    // With no "initial" member this is null too, but quietly: the one line counted below belongs
    // to ResultVC.
    EXPECT_EQ(storyboard.instantiateInitialViewController(), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ResultVC"), std::string::npos);
}

TEST_F(UIStoryboardTests, BrokenStoryboardsFailWithOneLine) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each fault is a fragment of the expected message. 1e400 is too large for a double, and
    // column 64, counted from 1, is where that number starts.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"scenes": {"GameVC": {"class": "SceneVC", "properties": {"x": 1e400}}}})",
         "a number out of range at line 1, column 64"},
        {R"({"scenes": {"GameVC": {"class": "NoSuchVC"}}})", "unknown class \"NoSuchVC\""},
        {R"({"scenes": {"GameVC": {"class": "UILabel"}}})", "is not a screen"},
        {R"({"scenes": {"GameVC": {"class": "SceneVC"}}, "initial": "Other"})", "initial"},
        {R"({"scene": {}})", "unknown member"},
        {R"({"scenes": {"GameVC": {"class": "SceneVC", "nib": "X"}}})", "scenes.GameVC.nib"},
    };
    for (const auto& c : cases) {
        lines.clear();
        resources.write("nibs/Broken.storyboard.json", c.text);
        UIStoryboard storyboard("Broken");
        EXPECT_FALSE(storyboard.isValid()) << c.text;
        EXPECT_EQ(storyboard.instantiateViewController("GameVC"), nullptr) << c.text;
        // Counted after the scene was asked for, so a broken storyboard reports when it is read
        // and not again on use. The ASSERT also guards lines[0].
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_NE(lines[0].find("Broken.storyboard.json"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.fault), std::string::npos) << lines[0];
    }
    lines.clear();
    UIStoryboard missing("Nowhere");
    EXPECT_FALSE(missing.isValid());
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(UIStoryboardTests, AWrongScenePropertyGivesNothing) {
    resources.write("nibs/Main.storyboard.json", R"({"scenes": {"GameVC": {"class": "SceneVC",
        "properties": {"titel": "x"}}}})");
    UIStoryboard storyboard("Main");
    EXPECT_EQ(storyboard.instantiateViewController("GameVC"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // The line gives the full path down to the property, which tells the scene as well as the name
    // that did not match.
    EXPECT_NE(lines[0].find("scenes.GameVC.properties.titel"), std::string::npos) << lines[0];
}

TEST(ShippedStoryboardTests, MainGivesItsInitialSceneQuietly) {
    testsupport::ConsoleCapture console;
    UIStoryboard storyboard("Main");
    auto root = storyboard.instantiateInitialViewController();
    ASSERT_TRUE(root);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(console.lines.empty()) << console.lines.front();
}
