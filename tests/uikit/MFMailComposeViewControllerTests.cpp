/*
 * Presents a filled-in mail composer and checks its page, the result it reports and the URL it
 * hands on. The fixture presents it from the delegate and advances the harness, so each fixture
 * test starts with the composer on screen. Tapping Send or Cancel leads to the delegate, which
 * records the result and dismisses the composer, while opened URLs are read from the harness. The
 * last test needs no window and only swaps the shared mail handler.
 */
#include "platform/services/MailHandler.h"
#include "platform/uikit/MFMailComposeViewController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingDeviceServices.h"

#include <gtest/gtest.h>

namespace {

// Serves as both the presenting controller and the composer's delegate. Results are collected in a
// list, so comparing the whole list also catches a result reported twice.
class RecordingMailDelegate : public UIViewController, public MFMailComposeViewControllerDelegate {
public:
    void mailComposeController(MFMailComposeViewController& controller, MFMailComposeResult result,
                               std::optional<NSError>) override {
        results.push_back(result);
        controller.dismiss(true);
    }
    std::vector<MFMailComposeResult> results;
};

class MailComposerTests : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_shared<UIWindow>();
        window->setRootViewController(delegate);
        window->makeKeyAndVisible();
        composer->setMailComposeDelegate(delegate);
        composer->setToRecipients({"support@zorbello.example"});
        composer->setSubject("Report Bug");
        composer->setMessageBody("Device: iPhone 13\nVersion: 1.0", false);
        delegate->present(composer, true);
        harness.advance(1);
    }
    // The shared handler outlives a single test, so it is cleared here; canSendMail is also tested
    // with nothing installed.
    void TearDown() override { MailHandler::setShared(nullptr); }

    // Declared first, the harness is built before the window and controllers and destroyed after
    // them.
    testsupport::Harness harness;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<RecordingMailDelegate> delegate = std::make_shared<RecordingMailDelegate>();
    std::shared_ptr<MFMailComposeViewController> composer = std::make_shared<MFMailComposeViewController>();
};

TEST_F(MailComposerTests, TheBodyStartsRightUnderTheSubject) {
    auto subject = harness.viewWithText("Subject: Report Bug");
    auto body = harness.viewWithText("Device: iPhone 13\nVersion: 1.0");
    ASSERT_TRUE(subject && body);
    // Both frames are converted to window coordinates, so they can be compared whatever views the
    // two texts sit in.
    const CGRect subjectFrame = subject->convertRect(subject->bounds(), window.get());
    const CGRect bodyFrame = body->convertRect(body->bounds(), window.get());
    EXPECT_GE(bodyFrame.minY(), subjectFrame.maxY());
    EXPECT_LT(bodyFrame.minY(), subjectFrame.maxY() + 20);
    EXPECT_EQ(bodyFrame.minX(), subjectFrame.minX());
    // Two lines of 16 points at 1.2 line height make 38.4, so heights from 30.4 to 46.4 pass.
    EXPECT_NEAR(bodyFrame.height(), 2 * 16 * 1.2, 8) << "two lines tall, not the page's height";
}

TEST_F(MailComposerTests, ShowsTheMailAndSendHandsAnEncodedMailtoToTheDesktop) {
    EXPECT_TRUE(harness.viewWithText("To: support@zorbello.example"));
    EXPECT_TRUE(harness.viewWithText("Subject: Report Bug"));
    EXPECT_TRUE(harness.viewWithText("Device: iPhone 13\nVersion: 1.0"));
    ASSERT_TRUE(harness.tap("Send"));
    harness.advance(1);
    // The line break in the body must arrive as %0D%0A, not as a bare %0A. The literal is split
    // inside "%2013", which is an encoded space followed by 13.
    EXPECT_EQ(harness.urlOpener().opened(),
              std::vector<std::string>{
                  "mailto:support@zorbello.example?subject=Report%20Bug&body=Device%3A%20iPhone%"
                  "2013%0D%0AVersion%3A%201.0"});
    EXPECT_EQ(delegate->results, std::vector<MFMailComposeResult>{MFMailComposeResult::sent});
    EXPECT_FALSE(delegate->presentedViewController());
}

TEST_F(MailComposerTests, CancelReportsCancelledAndSendsNothing) {
    ASSERT_TRUE(harness.tap("Cancel"));
    harness.advance(1);
    EXPECT_TRUE(harness.urlOpener().opened().empty());
    EXPECT_EQ(delegate->results, std::vector<MFMailComposeResult>{MFMailComposeResult::cancelled});
}

TEST_F(MailComposerTests, ARefusedHandOffReportsFailed) {
    // With only https accepted the mailto URL is turned down. No time is advanced after the tap,
    // so the failure has to be reported during the tap itself.
    harness.urlOpener().acceptOnly({"https"});
    ASSERT_TRUE(harness.tap("Send"));
    EXPECT_EQ(delegate->results, std::vector<MFMailComposeResult>{MFMailComposeResult::failed});
    EXPECT_FALSE(harness.consoleLines().empty());
}

TEST(MailComposer, CanSendMailOnlyWithAMailHandler) {
    EXPECT_FALSE(MFMailComposeViewController::canSendMail()) << "nothing installed";
    // An installed handler is not enough: its own answer decides, hence one stub that says no and
    // one that says yes.
    MailHandler::setShared(std::make_shared<testsupport::StubMailHandler>(false));
    EXPECT_FALSE(MFMailComposeViewController::canSendMail());
    MailHandler::setShared(std::make_shared<testsupport::StubMailHandler>(true));
    EXPECT_TRUE(MFMailComposeViewController::canSendMail());
    // This test does not use the fixture, so it has to clear the shared handler itself.
    MailHandler::setShared(nullptr);
}

} // namespace
