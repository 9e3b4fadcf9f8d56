/*
 * Walks one long visit through the settings in a single launch, where the other tests open each
 * screen on its own. Every step starts from the screen the previous one left on top, so each entry
 * is closed and the top screen checked before the next tap. The steps depend on their order: the
 * gate has to be answered before the menu exists, and the general settings are reached from the
 * menu.
 */
#include "screens/AskYourParentsVC.h"
#include "screens/CMSVC.h"
#include "screens/GeneralVC.h"
#include "screens/HowToPlayVC.h"
#include "screens/ProfileVC.h"
#include "screens/QuestionTblCell.h"
#include "tests/screens/SettingsTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/MFMailComposeViewController.h"
#include "platform/uikit/UIActivityViewController.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableView.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Harness;

// A parent's whole visit: home, the gate's right answer, every entry of the settings menu and of
// the general settings, each closed again, and back home.
TEST(SettingsRoad, FromHomeThroughTheGateIntoEveryEntryAndBack) {
    // Points https traffic at this machine while the test runs, so clients that honour the
    // variable do not go out to the network for the pages opened below.
    testsupport::ScopedEnvironment proxy("https_proxy", "http://127.0.0.1:9");
    // The shared handler outlives this test, so the last statement puts it back to null.
    MailHandler::setShared(std::make_shared<testsupport::StubMailHandler>(true));
    Harness h;
    UserDefaults::standard().set(Value(true), "isAllSetup");
    ASSERT_TRUE(h.launch("AppDelegate"));
    h.advance(0.6);
    const auto home = h.topScreen();
    ASSERT_EQ(home->className(), "HomeVC");
    ASSERT_TRUE(h.tap("\xF4\x80\x8C\x87"));
    h.advance(0.35);
    auto gate = std::dynamic_pointer_cast<AskYourParentsVC>(h.topScreen());
    ASSERT_TRUE(gate);
    // "Shows old films at home." is the third answer.
    auto right = std::dynamic_pointer_cast<QuestionTblCell>(gate->tblQuestions.lock()->cellForRow({2, 0}));
    ASSERT_TRUE(right);
    // Checked before the tap, so a changed order of answers fails here with a clear text and not
    // later as a wrong answer.
    ASSERT_EQ(right->lblTitle.lock()->text(), "Shows old films at home.");
    ASSERT_TRUE(h.tap(right));
    h.advance(1.0);
    auto settings = std::dynamic_pointer_cast<ProfileVC>(h.topScreen());
    ASSERT_TRUE(settings) << h.topScreen()->className();

    // Tags belong to the screen passed in: 7 opens the share sheet in the menu but the app's
    // system settings in the general screen. A failed assertion leaves only the lambda.
    auto tapRow = [&](const std::shared_ptr<UIViewController>& screen, int tag) {
        ASSERT_TRUE(h.tap(screen->view()->viewWithTag(tag))) << tag;
        h.advance(0.35);
    };
    // Closes whatever is on top through the base class's bar action and checks that the expected
    // screen, the same object and not a new one, is uncovered.
    auto back = [&](const std::shared_ptr<UIViewController>& expected) {
        auto top = std::dynamic_pointer_cast<ParentViewController>(h.topScreen());
        ASSERT_TRUE(top);
        top->leftBarButtonAction(nullptr);
        h.advance(0.35);
        EXPECT_EQ(h.topScreen(), expected);
    };

    tapRow(settings, 2);
    // The opener keeps every link of the visit, so only the last one belongs to this tap.
    EXPECT_EQ(h.urlOpener().opened().back(), "https://apps.apple.com/app/ID0000000000?action=write-review");
    tapRow(settings, 3);
    ASSERT_TRUE(std::dynamic_pointer_cast<HowToPlayVC>(h.topScreen()));
    ASSERT_TRUE(h.tap("Got it!"));
    h.advance(0.35);
    EXPECT_EQ(h.topScreen(), settings);
    tapRow(settings, 7);
    ASSERT_TRUE(std::dynamic_pointer_cast<UIActivityViewController>(h.topScreen()));
    ASSERT_TRUE(h.tap("Cancel"));
    h.advance(0.35);
    EXPECT_EQ(h.topScreen(), settings);

    tapRow(settings, 1);
    auto general = std::dynamic_pointer_cast<GeneralVC>(h.topScreen());
    ASSERT_TRUE(general);
    ASSERT_TRUE(h.tap(general->mySwitch.lock()));
    // One tap stores false, which means the switch was showing on before it.
    EXPECT_EQ(UserDefaults::standard().object("isSoundEnable"), Value(false));
    // Each mail sheet is cancelled within the round, since the next tag is looked up on the
    // general screen and tapped there.
    for (int mail : {3, 4}) {
        tapRow(general, mail);
        ASSERT_TRUE(std::dynamic_pointer_cast<MFMailComposeViewController>(h.topScreen())) << mail;
        ASSERT_TRUE(h.tap("Cancel"));
        h.advance(0.35);
        EXPECT_EQ(h.topScreen(), general);
    }
    for (int page : {5, 6}) {
        tapRow(general, page);
        ASSERT_TRUE(std::dynamic_pointer_cast<CMSVC>(h.topScreen())) << page;
        back(general);
    }
    // From here on only this scheme is accepted, so it has to come after the store link was
    // opened.
    h.urlOpener().acceptOnly({"app-settings"});
    tapRow(general, 7);
    EXPECT_EQ(h.urlOpener().opened().back(), "app-settings:org.zorbello.game");
    back(settings);
    // Closing the menu uncovers home directly; the gate must no longer lie between them.
    back(home);
    MailHandler::setShared(nullptr);
}

} // namespace
