/*
 * Drives the store review card through simulated requests and taps, and checks the stars, the
 * closing of the card's window, the console lines and the limit of three prompts in 365 days. The
 * fixture owns a settable time and a state file in a temporary folder, and the prompts it makes
 * use both, so a test can move time on or replace the prompt while the history stays. A test
 * installs its prompt with StoreReview::setShared before it calls request(), because the request
 * goes through a static function and the result is read back from that same prompt.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/SKStoreReviewController.h"
#include "platform/uikit/StoreReviewPrompt.h"
#include "platform/uikit/StoreReviewViewController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace std::chrono_literals;

class StoreReviewPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window joins the scene that request() passes and becomes key, so tests can see the
        // card's window take over that role and hand it back.
        window->setRootViewController(root);
        window->setWindowScene(harness.application()->windowScene());
        window->makeKeyAndVisible();
    }

    std::shared_ptr<StoreReviewPrompt> makePrompt() {
        // The clock reads this fixture's now on each call, so changing now moves time for prompts
        // that already exist.
        return std::make_shared<StoreReviewPrompt>(StoreReviewHistory(stateFile, [this] { return now; }));
    }
    void request() { SKStoreReviewController::requestReview(harness.application()->windowScene()); }
    std::vector<std::string> starTitles() const {
        std::vector<std::string> titles;
        // Dereferences the card, so call this only while one is showing.
        for (int i = 0; i < StoreReviewViewController::starCount; ++i)
            titles.push_back(prompt->card()->star(i)->currentTitle().value_or(""));
        return titles;
    }
    // Shows the card and closes it with "Not Now".
    bool showAndDismiss() {
        // False also covers a request that was turned down, in which case nothing is tapped.
        request();
        if (!prompt->card())
            return false;
        harness.tap("Not Now");
        return !prompt->card();
    }

    testsupport::Harness harness;
    testsupport::TemporaryFolder folder;
    std::filesystem::path stateFile = folder / "store-review.json";
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + 20000 * 24h;
    // Members are built in declaration order, so stateFile must stand above this line:
    // makePrompt() uses it at once.
    std::shared_ptr<StoreReviewPrompt> prompt = makePrompt();
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
};

TEST_F(StoreReviewPromptTest, ARequestInAWindowSceneShowsTheCardOverIt) {
    StoreReview::setShared(prompt);
    // Without a scene nothing is shown and the key window stays as it was.
    SKStoreReviewController::requestReview(nullptr);
    EXPECT_FALSE(prompt->card());
    EXPECT_EQ(harness.keyWindow(), window);

    request();
    auto card = prompt->card();
    ASSERT_TRUE(card);
    // Its own window is in front and takes the touches and keys until it closes.
    EXPECT_NE(harness.keyWindow(), window);
    EXPECT_EQ(harness.application()->windows().back(), harness.keyWindow());
    for (const char* text : {"Enjoying Zorbello?", "Tap a star to rate it.", "Not Now"})
        EXPECT_TRUE(harness.viewWithText(text)) << text;
    EXPECT_EQ(starTitles(), std::vector<std::string>(5, "\u2606"));
    bool hasIcon = false;
    for (const auto& view : card->card()->subviews())
        hasIcon = hasIcon || (std::dynamic_pointer_cast<UIImageView>(view) &&
                              std::dynamic_pointer_cast<UIImageView>(view)->image());
    EXPECT_TRUE(hasIcon);
}

TEST_F(StoreReviewPromptTest, StarsFillUpToTheTappedOneAndSubmitCloses) {
    StoreReview::setShared(prompt);
    request();
    ASSERT_TRUE(prompt->card());
    // Star indexes start at 0, so star(3) is the fourth: four filled, one outlined.
    ASSERT_TRUE(harness.tap(prompt->card()->star(3)));
    EXPECT_EQ(starTitles(), (std::vector<std::string>{"\u2605", "\u2605", "\u2605", "\u2605", "\u2606"}));
    EXPECT_EQ(prompt->card()->bottomButton()->currentTitle(), "Submit");
    EXPECT_FALSE(harness.viewWithText("Not Now"));
    // A lower star takes the rating back down: index 1 leaves two filled, and those two are what
    // Submit reports.
    ASSERT_TRUE(harness.tap(prompt->card()->star(1)));
    EXPECT_EQ(starTitles(), (std::vector<std::string>{"\u2605", "\u2605", "\u2606", "\u2606", "\u2606"}));

    // A weak pointer, so that the test itself does not keep the card's window alive.
    std::weak_ptr<UIWindow> cardWindow = harness.keyWindow();
    ASSERT_TRUE(harness.tap("Submit"));
    EXPECT_FALSE(prompt->card());
    EXPECT_EQ(harness.keyWindow(), window);
    EXPECT_EQ(harness.consoleLines().back(), "Store review: 2 of 5 stars chosen");
    // Runs what is due without moving time on; the window has to be gone after this, not within
    // the tap itself.
    RunLoop::main().advance(0);
    EXPECT_TRUE(cardWindow.expired());
}

TEST_F(StoreReviewPromptTest, NotNowClosesWithoutARating) {
    StoreReview::setShared(prompt);
    request();
    ASSERT_TRUE(harness.tap("Not Now"));
    EXPECT_FALSE(prompt->card());
    EXPECT_EQ(harness.keyWindow(), window);
    EXPECT_EQ(harness.consoleLines().back(), "Store review: \"Not Now\" chosen");
}

TEST_F(StoreReviewPromptTest, ASecondRequestWhileTheCardIsUpShowsNoOther) {
    StoreReview::setShared(prompt);
    request();
    auto first = prompt->card();
    request();
    EXPECT_EQ(prompt->card(), first);
    // The two windows are the fixture's own and the card's.
    EXPECT_EQ(harness.application()->windows().size(), 2u);
}

TEST_F(StoreReviewPromptTest, AtMostThreePromptsInAny365Days) {
    StoreReview::setShared(prompt);
    const auto first = now;
    EXPECT_TRUE(showAndDismiss());
    now += 100 * 24h;
    EXPECT_TRUE(showAndDismiss());
    now += 100 * 24h;
    // The limit outlives the service: a new run reads the same state file.
    prompt = makePrompt();
    StoreReview::setShared(prompt);
    EXPECT_TRUE(showAndDismiss());
    // One second short of a year after the first prompt, days 0, 100 and 200 all still count, so a
    // fourth is refused.
    now = first + 365 * 24h - 1s;
    request();
    EXPECT_FALSE(prompt->card());
    EXPECT_EQ(harness.consoleLines().back(),
              "Store review: not shown, three prompts were shown in the last 365 days");
    EXPECT_EQ(harness.keyWindow(), window);
    // At exactly 365 days the first prompt drops out and leaves two, so one more fits. Days 100,
    // 200 and 365 then fill the limit again.
    now = first + 365 * 24h;
    EXPECT_TRUE(showAndDismiss());
    request();
    EXPECT_FALSE(prompt->card());
}

TEST_F(StoreReviewPromptTest, ADamagedStateFileCountsAsNoPromptsShown) {
    // Three kinds of damage: text that does not parse, an entry of the wrong type, and an array
    // where an object belongs.
    for (const char* damaged : {"not json at all", "{\"prompts\": [\"yesterday\"]}", "[1, 2, 3]"}) {
        SCOPED_TRACE(damaged);
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the history reads it.
        std::ofstream(stateFile) << damaged;
        const auto before = harness.consoleLines().size();
        StoreReviewHistory history(stateFile, [this] { return now; });
        EXPECT_TRUE(history.admitPrompt());
        ASSERT_EQ(harness.consoleLines().size(), before + 1);
        EXPECT_NE(harness.consoleLines().back().find("damaged state file"), std::string::npos);
        // The file is whole again, with this prompt in it.
        EXPECT_TRUE(history.admitPrompt());
        EXPECT_TRUE(history.admitPrompt());
        // The prompt admitted from the damaged file counts as the first, so two more pass and the
        // fourth is refused.
        EXPECT_FALSE(history.admitPrompt());
        EXPECT_EQ(harness.consoleLines().size(), before + 1);
    }
}

TEST_F(StoreReviewPromptTest, TheLimitIsKeptInTheDataFolderNotInTheUserDefaults) {
    // Built without a history, so the prompt uses the default file and not the fixture's.
    StoreReview::setShared(std::make_shared<StoreReviewPrompt>());
    request();
    harness.tap("Not Now");
    EXPECT_TRUE(std::filesystem::exists(StoreReviewHistory::defaultFile()));
    EXPECT_TRUE(UserDefaults::standard().dictionaryRepresentation().empty());
}

} // namespace
