/*
 * Opens the page reached through the "delete_app" shortcut and checks its text styling, its logged
 * events and its feedback button. SetUp launches the app, and openPage() then hands the shortcut
 * item to the running delegate and returns the page that comes up. Events are read back from the
 * harness's defaults folder, so a test sees what was recorded there. The feedback button leads to
 * a mail composer or to an alert, depending on the shared mail handler.
 */
#include "app/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MailHandler.h"
#include "platform/uikit/MFMailComposeViewController.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIApplicationShortcutItem.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "screens/HoldUpVC.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingDeviceServices.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Harness;

class HoldUpVCTests : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored ahead of the launch, so that the app starts as one whose setup is done.
        UserDefaults::standard().set(Value(true), "isAllSetup");
        harness.launch("AppDelegate");
        harness.advance(0.6);
    }
    // The test for missing mail installs no handler of its own, so a stub left over from another
    // test would turn its alert into a composer.
    void TearDown() override { MailHandler::setShared(nullptr); }

    // Gives null when something other than this page is on top once the shortcut has been handled.
    std::shared_ptr<HoldUpVC> openPage() {
        appDelegate()->handleShortcutItem(std::make_shared<UIApplicationShortcutItem>("delete_app", ""));
        harness.advance(0.5);
        return std::dynamic_pointer_cast<HoldUpVC>(harness.topScreen());
    }
    // Reads the log anew at each call, with the latest event at the back.
    std::vector<std::string> events() { return screentests::loggedEvents(harness.defaultsFolder()); }

    Harness harness;
};

TEST_F(HoldUpVCTests, EachPageLogsItsOpeningAndStylesTheBullets) {
    auto page = openPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "");
    struct Bullet {
        std::shared_ptr<UILabel> label;
        std::string text;
        // Length of the bold lead in UTF-16 units, and so also the index of the first regular
        // unit. For the second bullet it is one bullet sign, two spaces and the ten units of "We
        // Listen:", which makes 13.
        std::size_t boldUnits;
    };
    const Bullet bullets[] = {
        {page->lblExclusiveFeatures.lock(), "\u2022  Exclusive Features: Just around the corner!", 22},
        {page->lblWeListen.lock(), "\u2022  We Listen: Your feedback shapes our future.", 13}};
    for (const auto& b : bullets) {
        ASSERT_TRUE(b.label);
        ASSERT_TRUE(b.label->attributedText());
        const auto& text = *b.label->attributedText();
        EXPECT_EQ(text.string(), b.text);
        EXPECT_EQ(b.label->numberOfLines(), 0);
        EXPECT_EQ(b.label->textAlignment(), NSTextAlignment::left);
        // A unit without a font makes at() throw, and an attribute of another type makes std::get
        // throw, so either one fails the test.
        const auto fontAt = [&](std::size_t unit) {
            return std::get<std::shared_ptr<UIFont>>(text.attributes(unit).at(NSAttributedString::Key::font));
        };
        EXPECT_EQ(fontAt(0)->fontName(), "SFProRounded-Bold");
        // The last bold unit and the first regular one pin the boundary from both sides: units 21
        // and 22 in the first bullet, 12 and 13 in the second.
        EXPECT_EQ(fontAt(b.boldUnits - 1)->fontName(), "SFProRounded-Bold");
        EXPECT_EQ(fontAt(b.boldUnits)->fontName(), "SFProRounded-Regular");
        EXPECT_EQ(fontAt(b.boldUnits)->pointSize(), 16);
        auto colour = std::get<std::shared_ptr<UIColor>>(
            text.attributes(b.boldUnits).at(NSAttributedString::Key::foregroundColor));
        EXPECT_EQ(colour->cgColor().red, 1);
    }
    ASSERT_TRUE(harness.tap("Close"));
    harness.advance(0.5);
    EXPECT_NE(harness.topScreen(), page);
    // The second opening shows that the event belongs to each page shown rather than to the
    // launch: two openings give two entries.
    openPage();
    EXPECT_EQ(events(), (std::vector<std::string>{"deletingapp_icon", "deletingapp_icon"}));
}

TEST_F(HoldUpVCTests, FeedbackWithoutMailSaysDeviceNotFound) {
    auto page = openPage();
    ASSERT_TRUE(harness.tap("✉️ Send us feedback"));
    harness.advance(0.5);
    auto alert = std::dynamic_pointer_cast<UIAlertController>(harness.topScreen());
    ASSERT_TRUE(alert);
    EXPECT_FALSE(alert->title());
    EXPECT_EQ(alert->message(), "Device not found.");
    ASSERT_TRUE(harness.tap("Okay"));
    harness.advance(0.5);
    EXPECT_EQ(harness.topScreen(), page);
    // The tap is logged even though no mail could be written.
    EXPECT_EQ(events().back(), "feedbackapp_icon");
}

TEST_F(HoldUpVCTests, FeedbackWithMailOpensAComposerToSupportOnlyAndCancelKeepsThePage) {
    MailHandler::setShared(std::make_shared<testsupport::StubMailHandler>(true));
    auto page = openPage();
    ASSERT_TRUE(harness.tap("✉️ Send us feedback"));
    harness.advance(0.5);
    auto composer = std::dynamic_pointer_cast<MFMailComposeViewController>(harness.topScreen());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->toRecipients(), std::vector<std::string>{"support@zorbello.example"});
    EXPECT_EQ(composer->subject(), "");
    EXPECT_EQ(composer->messageBody(), "");
    ASSERT_TRUE(harness.tap("Cancel"));
    harness.advance(0.5);
    EXPECT_EQ(harness.topScreen(), page);
    // The feedback goes through the composer inside the app, so no link reaches the URL opener.
    EXPECT_TRUE(harness.urlOpener().opened().empty());
}

} // namespace
