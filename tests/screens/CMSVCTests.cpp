/*
 * Opens the web page screen for the privacy policy and the terms, and checks its title, address,
 * spinner and back item. The fixture's open method launches the app on first use and afterwards
 * presents over the screen on top, so a test that opens several pages must close each one before
 * the next. No page loads in these tests, so the finish and failure callbacks are called by hand
 * where their effect on the spinner matters.
 */
#include "screens/CMSVC.h"
#include "tests/screens/SettingsTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "tests/support/MainQueuePump.h"
#include "ui/ScreenHelpers.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Harness;

// The maker's site is not reached from tests: requests go to a closed local port, so the page
// fails before it begins to load, as it does without a connection.
class CMSVCTests : public ::testing::Test {
protected:
    // With no type given, cmsType keeps the value the screen was made with. The first test expects
    // that to act like termsOfUse.
    std::shared_ptr<CMSVC> open(std::optional<CMSType> type) {
        auto page = instantiateFromNib<CMSVC>();
        if (type)
            page->cmsType = *type;
        // One harness serves the whole test, so the app is launched once and later pages are
        // presented from the current top screen.
        if (launched) {
            harness.topScreen()->present(std::make_shared<UINavigationController>(page), true);
            harness.advance(0.35);
        } else {
            testsupport::launchAndPresent(harness, page);
            launched = true;
        }
        return page;
    }
    // Declared before the harness because members are built in this order and destroyed in
    // reverse: the variable is set before the harness exists and stays set until it is gone.
    testsupport::ScopedEnvironment proxy{"https_proxy", "http://127.0.0.1:9"};
    Harness harness;
    bool launched = false;
};

TEST_F(CMSVCTests, EachTypeHasItsTitleAndItsAddress) {
    struct Case {
        std::optional<CMSType> type;
        const char* title;
        const char* address;
    };
    for (const auto& c :
         {Case{CMSType::privacyPolicy, "Privacy Policy", "https://www.zorbello.example/privacy"},
          Case{CMSType::termsOfUse, "Term Of Use", "https://www.zorbello.example/terms"},
          Case{std::nullopt, "Term Of Use", "https://www.zorbello.example/terms"}}) {
        auto page = open(c.type);
        EXPECT_EQ(page->title(), c.title);
        ASSERT_TRUE(page->navigationItem()->leftBarButtonItem());
        EXPECT_EQ(page->navigationItem()->leftBarButtonItem()->title(), "\U00100189 Back");
        auto web = page->webViewCMSContent.lock();
        ASSERT_TRUE(web);
        ASSERT_TRUE(web->url());
        EXPECT_EQ(web->url()->absoluteString(), c.address);
        // Closing returns to Home, from which the next case's page is presented.
        page->leftBarButtonAction(nullptr);
        harness.advance(0.35);
        EXPECT_EQ(harness.topScreen()->className(), "HomeVC");
    }
}

TEST_F(CMSVCTests, WithoutAConnectionTheSpinnerKeepsTurningAndTheBackItemStillCloses) {
    auto page = open(CMSType::termsOfUse);
    auto spinner = page->activityLoader.lock();
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isAnimating());
    // Waits for the console line that reports the failed load. Without the wait, the spinner check
    // below could pass just because the failure had not arrived yet.
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] {
        for (const auto& line : harness.consoleLines())
            if (line.find("Web view:") != std::string::npos)
                return true;
        return false;
    }));
    EXPECT_TRUE(spinner->isAnimating());
    // Later appearances only set the title again; the page is requested once.
    auto requested = page->webViewCMSContent.lock()->url();
    // Called directly to imitate a second appearance without closing and reopening the screen.
    page->viewWillAppear(false);
    EXPECT_EQ(page->webViewCMSContent.lock()->url(), requested);
    page->leftBarButtonAction(nullptr);
    harness.advance(0.35);
    EXPECT_EQ(harness.topScreen()->className(), "HomeVC");
}

TEST_F(CMSVCTests, AFinishedOrFailedPageStopsTheSpinner) {
    auto page = open(CMSType::privacyPolicy);
    auto web = page->webViewCMSContent.lock();
    auto spinner = page->activityLoader.lock();
    page->didFinish(*web, nullptr);
    EXPECT_FALSE(spinner->isAnimating());
    // Turned on again, as the finish above has stopped it; otherwise the failure check would pass
    // even if didFail did nothing.
    spinner->startAnimating();
    page->didFail(*web, nullptr, NSError{"The server answered with HTTP status 404"});
    EXPECT_FALSE(spinner->isAnimating());
}

} // namespace
