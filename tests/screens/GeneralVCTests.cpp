/*
 * Opens the general settings screen in a simulated app and checks what it shows, what it stores
 * and where its rows lead. The test helpers reach through the pointer that open() fills, so a test
 * calls it first, except the one that builds its own harness for each case. After a tap that
 * changes screens, time is advanced by 0.35 so that the transition is over before the top screen
 * is read. Whether mail is available is shared by the whole process: a test installs a stub
 * handler, and TearDown takes it away again.
 */
#include "screens/CMSVC.h"
#include "screens/GeneralVC.h"
#include "tests/screens/SettingsTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

#include "data/DeviceModelName.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/DataFolder.h"
#include "platform/uikit/MFMailComposeViewController.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UISwitch.h"
#include "ui/GenericLabel.h"
#include "ui/ScreenHelpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace {

using testsupport::Harness;

class GeneralVCTests : public ::testing::Test {
protected:
    // The fixture keeps the strong reference to the screen here. Outlets such as the switch and
    // the labels are weak pointers and have to be locked at each use.
    void open() {
        general = instantiateFromNib<GeneralVC>();
        testsupport::launchAndPresent(harness, general);
    }
    // The shared handler outlives the fixture, so a stub left in place would decide the outcome of
    // later tests in the same process.
    void TearDown() override { MailHandler::setShared(nullptr); }
    // Rows are found by view tag: 3 is the bug report, 4 the contact mail, 5 and 6 the legal
    // pages, 7 the app settings. A fatal assertion in here returns from this helper alone, so the
    // calling test goes on and has to check for itself that the screen it expects is there.
    void tapRow(int tag) {
        auto row = general->view()->viewWithTag(tag);
        ASSERT_TRUE(row) << tag;
        ASSERT_TRUE(harness.tap(row)) << tag;
        harness.advance(0.35);
    }
    std::shared_ptr<UISwitch> toggle() { return general->mySwitch.lock(); }
    // An empty result means that the key is absent, which the tests keep apart from a stored
    // false.
    std::optional<Value> stored() { return UserDefaults::standard().object("isSoundEnable"); }

    // Declared before the screen pointer, so the fixture lets go of the screen while the harness
    // still exists.
    Harness harness;
    std::shared_ptr<GeneralVC> general;
};

TEST_F(GeneralVCTests, TitleLeftItemVersionAndFooter) {
    open();
    EXPECT_EQ(general->title(), "General");
    ASSERT_TRUE(general->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(general->navigationItem()->leftBarButtonItem()->title(), "\U00100189 Settings");
    EXPECT_EQ(general->lblAppVersionValue.lock()->text(), "Version 1.0.0");

    auto footer = general->lblMadeWithLove.lock();
    ASSERT_TRUE(footer);
    ASSERT_TRUE(footer->attributedText());
    const NSAttributedString text = *footer->attributedText();
    EXPECT_EQ(text.string(), "Made with \U001002B5 from Zorbello");
    // "Made with " is ten UTF-16 units; the glyph beyond the basic plane takes two.
    const auto* heart = text.attribute(NSAttributedString::Key::foregroundColor, 10);
    ASSERT_TRUE(heart);
    // Units 0 to 9 are the words before the glyph, 10 and 11 the glyph itself, 12 a space and 13
    // the "f" of "from". Finding no colour at 0 and 13 shows that the attribute does not run over
    // the whole line.
    EXPECT_EQ(text.attribute(NSAttributedString::Key::foregroundColor, 0), nullptr);
    EXPECT_EQ(text.attribute(NSAttributedString::Key::foregroundColor, 13), nullptr);
}

// A stored boolean is shown and inverted by a tap. A stored string shows as off and survives the
// tap unchanged, so the toggle does not turn a value of another type into a boolean.
TEST_F(GeneralVCTests, TheSwitchFollowsAndFlipsTheStoredSetting) {
    struct Case {
        std::optional<Value> stored;
        bool shownOn;
        std::optional<Value> afterOneToggle;
    };
    const Case cases[] = {
        {Value(true), true, Value(false)},
        {Value(false), false, Value(true)},
        {Value("yes"), false, Value("yes")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored->description());
        // Each case gets its own launch, so nothing from the previous switch or its taps carries
        // over. The fixture's own harness is not launched in this test.
        Harness fresh;
        UserDefaults::standard().set(Value(true), "isAllSetup");
        fresh.launch("AppDelegate");
        fresh.advance(0.6);
        // Written after the launch, which stores its own true under this key, and before the
        // screen is built, so the switch starts from the case's value.
        UserDefaults::standard().set(*c.stored, "isSoundEnable");
        auto screen = instantiateFromNib<GeneralVC>();
        fresh.topScreen()->present(std::make_shared<UINavigationController>(screen), true);
        fresh.advance(0.35);
        auto sw = screen->mySwitch.lock();
        ASSERT_TRUE(sw);
        EXPECT_EQ(sw->isOn(), c.shownOn);
        ASSERT_TRUE(fresh.tap(sw));
        EXPECT_EQ(UserDefaults::standard().object("isSoundEnable"), c.afterOneToggle);
        // This asks whether a boolean is present, not whether it is true. For a stored true the
        // tap leaves false, and the switch must show off; for the string there is no boolean to
        // compare with.
        if (c.afterOneToggle->asBool()) {
            EXPECT_EQ(sw->isOn(), *c.afterOneToggle->asBool());
        }
    }
}

TEST_F(GeneralVCTests, ToggleTwiceComesBackAndAnAbsentSettingStaysAbsent) {
    open();
    ASSERT_EQ(stored(), Value(true)); // stored at launch
    ASSERT_TRUE(harness.tap(toggle()));
    ASSERT_TRUE(harness.tap(toggle()));
    EXPECT_EQ(stored(), Value(true));
    EXPECT_TRUE(toggle()->isOn());

    UserDefaults::standard().removeObject("isSoundEnable");
    // With the key gone there is no value to invert, and the tap must not create one.
    ASSERT_TRUE(harness.tap(toggle()));
    EXPECT_FALSE(stored());
}

TEST_F(GeneralVCTests, TheBugReportMailHasItsSubjectRecipientAndExactBody) {
    // Passing true makes the stub report that mail can be sent. With false the same rows end in an
    // alert, as the next test shows.
    MailHandler::setShared(std::make_shared<testsupport::StubMailHandler>(true));
    open();
    tapRow(3);
    auto mail = std::dynamic_pointer_cast<MFMailComposeViewController>(harness.topScreen());
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->subject(), "Report Bug");
    EXPECT_EQ(mail->toRecipients(), std::vector<std::string>{"support@zorbello.example"});
    // The model and system version are looked up at run time, so the comparison holds for
    // whichever device is simulated, while the wording and the run of line breaks are fixed.
    EXPECT_EQ(mail->messageBody(),
              "Hi! I am reporting a bug. What\u2019s happening is...\n\n\n\n\n\n\n\u201CMy phone is " +
                  modelName() + " & " + UIDevice::current()->systemVersion() +
                  ". My Zorbello App Version is 1.0.0\"");
    // The composer has to be gone before the next row can be tapped, so this return is both a
    // check and a preparation.
    ASSERT_TRUE(harness.tap("Cancel"));
    harness.advance(0.35);
    EXPECT_EQ(harness.topScreen(), general);

    // The contact row shares the recipient with the bug report but fills in neither subject nor
    // body.
    tapRow(4);
    auto contact = std::dynamic_pointer_cast<MFMailComposeViewController>(harness.topScreen());
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->subject(), "");
    EXPECT_EQ(contact->messageBody(), "");
    EXPECT_EQ(contact->toRecipients(), std::vector<std::string>{"support@zorbello.example"});
}

TEST_F(GeneralVCTests, WithoutAMailProgramEitherMailSaysDeviceNotFound) {
    MailHandler::setShared(std::make_shared<testsupport::StubMailHandler>(false));
    open();
    // Both rows must give the same alert, and each alert is dismissed before the loop taps the
    // next row.
    for (int tag : {3, 4}) {
        tapRow(tag);
        auto alert = std::dynamic_pointer_cast<UIAlertController>(harness.topScreen());
        ASSERT_TRUE(alert) << tag;
        EXPECT_EQ(alert->message(), "Device not found.");
        ASSERT_TRUE(harness.tap("Okay"));
        harness.advance(0.35);
        EXPECT_EQ(harness.topScreen(), general);
    }
}

TEST_F(GeneralVCTests, TheLegalPagesOpenWithTheirTypes) {
    // The page's fetch goes to a closed local port instead of the maker's site.
    testsupport::ScopedEnvironment proxy("https_proxy", "http://127.0.0.1:9");
    open();
    struct Case {
        int tag;
        CMSType type;
        const char* title;
    };
    // Both rows open the same page class, so the type is what tells the pages apart: tag 5 must
    // hand over privacyPolicy and tag 6 termsOfUse.
    for (const auto& c :
         {Case{5, CMSType::privacyPolicy, "Privacy Policy"}, Case{6, CMSType::termsOfUse, "Term Of Use"}}) {
        tapRow(c.tag);
        auto page = std::dynamic_pointer_cast<CMSVC>(harness.topScreen());
        ASSERT_TRUE(page) << c.tag;
        EXPECT_EQ(page->cmsType, c.type);
        EXPECT_EQ(page->title(), c.title);
        // Closes the page through its own bar action, called directly rather than tapped, so that
        // the next row is reachable again.
        page->leftBarButtonAction(nullptr);
        harness.advance(0.35);
        EXPECT_EQ(harness.topScreen(), general);
    }
}

TEST_F(GeneralVCTests, OtherTagsDoNothingAndAppSettingsNeedsTheCanOpenTest) {
    open();
    // The tags in use run from 3 to 7, so 2 and 8 are their direct neighbours and -3 shows that
    // the sign counts. The handler is called with a loose button, since the view need not contain
    // a row with such a tag.
    for (int tag : {0, 2, -3, 8, 99}) {
        auto button = std::make_shared<UIButton>();
        button->setTag(tag);
        general->btnGeneralOptionsClicked(button);
        harness.advance(0.35);
        EXPECT_EQ(harness.topScreen(), general) << tag;
    }
    // While just https is accepted, the opener is asked about the link, says no, and nothing is
    // opened. Once app-settings is accepted the same row opens it, and the list holds a single
    // entry because the refused attempt left none.
    harness.urlOpener().acceptOnly({"https"});
    tapRow(7);
    EXPECT_EQ(harness.urlOpener().asked(), std::vector<std::string>{"app-settings:org.zorbello.game"});
    EXPECT_TRUE(harness.urlOpener().opened().empty());
    harness.urlOpener().acceptOnly({"app-settings"});
    tapRow(7);
    EXPECT_EQ(harness.urlOpener().opened(), std::vector<std::string>{"app-settings:org.zorbello.game"});
}

TEST_F(GeneralVCTests, HoldingTheVersionLineTwoSecondsAsksOnceForTheCrashTest) {
    open();
    auto held = general->btnGeneral.lock();
    ASSERT_TRUE(held);
    // 1.9 stays just under the two-second hold and 2.5 goes past it, so a threshold moved outside
    // that span fails one of the two presses.
    ASSERT_TRUE(harness.longPress(held, 1.9));
    EXPECT_EQ(harness.topScreen(), general);

    ASSERT_TRUE(harness.longPress(held, 2.5));
    harness.advance(0.35);
    auto alert = std::dynamic_pointer_cast<UIAlertController>(harness.topScreen());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "Make Crash On Firebase");
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), "Yes");
    EXPECT_EQ(alert->actions()[1]->title(), "No");
    // Further reports of the same press do not stack a second confirmation.
    general->doCrash(nullptr);
    EXPECT_EQ(harness.topScreen(), alert);
    ASSERT_TRUE(harness.tap("No"));
    harness.advance(0.35);
    EXPECT_EQ(harness.topScreen(), general);
}

TEST_F(GeneralVCTests, ConfirmingTheCrashTestCrashesThroughTheReporter) {
    // The fast style forks and runs the statement at once, so the child inherits the launched app
    // and the open screen. The threadsafe style would start the test program anew and run this
    // test again up to the statement.
    GTEST_FLAG_SET(death_test_style, "fast");
    open();
    const auto crashes = DataFolder::applicationFolder() / "crashes";
    // The press, the confirmation and the abort all happen in the child process. Its changes in
    // memory are lost with it, so the parent judges by the signal and by the files left on disk.
    EXPECT_EXIT(
        {
            harness.longPress(general->btnGeneral.lock(), 2.5);
            harness.advance(0.35);
            harness.tap("Yes");
            harness.advance(0.35);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    std::vector<std::filesystem::path> reports;
    // Names are matched by prefix, so other files in the folder do not count. The iterator throws
    // when the folder does not exist, which fails the test as well.
    for (const auto& entry : std::filesystem::directory_iterator(crashes))
        if (entry.path().filename().string().rfind("crash-", 0) == 0)
            reports.push_back(entry.path());
    EXPECT_EQ(reports.size(), 1u);
}

} // namespace
