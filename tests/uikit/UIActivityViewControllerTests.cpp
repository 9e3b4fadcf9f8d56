/*
 * Shares a text through UIActivityViewController and checks what copying, mailing and cancelling
 * do and report, and that a tablet gets a popover. share() presents the sheet, waits for it to
 * open and has the completion handler write to the fixture's outcome. A test then taps an action
 * and advances the run loop once more, because the report comes only after the sheet has closed.
 * The URL opener and the mail handler are shared by the process, so they are cleared after each
 * test.
 */
#include "platform/uikit/UIActivityViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/MailHandler.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIPasteboard.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingDeviceServices.h"
#include "tests/support/RecordingURLOpener.h"

#include <gtest/gtest.h>

namespace {

struct Outcome {
    std::optional<UIActivityViewController::ActivityType> activity;
    bool completed = false;
    // Tells "not reported yet" from "cancelled": both have no activity and completed false, but
    // only the second has a call.
    int calls = 0;
};

class UIActivityViewControllerTests : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetUserInterfaceState();
        opener = std::make_shared<testsupport::RecordingURLOpener>();
        // Records the URLs, so the mail test can read what would have been opened.
        URLOpener::setShared(opener);
        window = std::make_shared<UIWindow>();
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        URLOpener::setShared(nullptr);
        // The copy test expects no Mail action, so a handler left by another test would break it.
        MailHandler::setShared(nullptr);
        RunLoop::main().reset();
    }
    std::shared_ptr<UIActivityViewController> share(const std::string& text) {
        auto sheet = std::make_shared<UIActivityViewController>(std::vector<std::string>{text});
        sheet->setCompletionWithItemsHandler(
            [this](std::optional<UIActivityViewController::ActivityType> activity, bool completed,
                   const std::vector<std::string>&, std::optional<NSError>) {
                outcome.activity = activity;
                outcome.completed = completed;
                ++outcome.calls;
            });
        presenter->present(sheet, true);
        // Lets the opening animation finish before a test taps anything.
        RunLoop::main().advance(0.5);
        return sheet;
    }
    std::shared_ptr<UIAlertAction> action(UIActivityViewController& sheet, const std::string& title) {
        // Returns null when the sheet does not offer the title, which tests also use to check that
        // an action is absent.
        for (const auto& a : sheet.actions())
            if (a->title() == title)
                return a;
        return nullptr;
    }

    std::shared_ptr<testsupport::RecordingURLOpener> opener;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> presenter = std::make_shared<UIViewController>();
    Outcome outcome;
};

TEST_F(UIActivityViewControllerTests, CopyPutsTheTextOnTheClipboardAndReportsCompletedAfterClosing) {
    auto sheet = share("Play with us: https://example.org/app");
    EXPECT_EQ(sheet->preferredStyle(), UIAlertController::Style::actionSheet);
    EXPECT_EQ(sheet->message(), "Play with us: https://example.org/app");
    EXPECT_FALSE(action(*sheet, "Mail")) << "no mail program, no mail activity";
    sheet->tapAction(action(*sheet, "Copy"));
    EXPECT_EQ(outcome.calls, 0) << "reported once the sheet has closed";
    RunLoop::main().advance(0.5);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.activity, UIActivityViewController::copyToPasteboard);
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(UIPasteboard::general()->string(), "Play with us: https://example.org/app");
    EXPECT_FALSE(presenter->presentedViewController());
}

TEST_F(UIActivityViewControllerTests, MailHandsAnEncodedBodyToTheMailProgram) {
    MailHandler::setShared(std::make_shared<testsupport::StubMailHandler>(true));
    auto sheet = share("Fun & games: https://example.org/?a=1");
    ASSERT_TRUE(action(*sheet, "Mail"));
    sheet->tapAction(action(*sheet, "Mail"));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(outcome.activity, UIActivityViewController::mail);
    EXPECT_TRUE(outcome.completed);
    ASSERT_EQ(opener->opened().size(), 1u);
    // Everything with a meaning in a URL is escaped in the body. Without that, the "&" in the text
    // would end the body parameter early; a space becomes %20.
    EXPECT_EQ(opener->opened()[0],
              "mailto:?body=Fun%20%26%20games%3A%20https%3A%2F%2Fexample.org%2F%3Fa%3D1");
}

TEST_F(UIActivityViewControllerTests, CancelReportsNotCompleted) {
    auto sheet = share("text");
    sheet->tapAction(action(*sheet, "Cancel"));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.activity);
    EXPECT_FALSE(outcome.completed);
    // Cancelling must leave the clipboard alone; nothing has been put there since SetUp reset the
    // state.
    EXPECT_FALSE(UIPasteboard::general()->string());
}

TEST_F(UIActivityViewControllerTests, OnATabletTheSheetHasAPopoverToAnchor) {
    auto phoneSheet = std::make_shared<UIActivityViewController>(std::vector<std::string>{"x"});
    EXPECT_FALSE(phoneSheet->popoverPresentationController());
    // Selected before the second sheet is made. The profile is global, so the phone is put back
    // below for the tests that follow.
    DeviceProfile::select(*DeviceProfile::named("ipad-pro-12.9"));
    auto tabletSheet = std::make_shared<UIActivityViewController>(std::vector<std::string>{"x"});
    EXPECT_TRUE(tabletSheet->popoverPresentationController());
    DeviceProfile::select(*DeviceProfile::named("iphone-13"));
}

} // namespace
