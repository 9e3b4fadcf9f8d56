#include "tests/game/GameFlow.h"

#include "app/AppDelegate.h"
#include "data/CategoryDataModel.h"
#include "data/CustomWordModel.h"
#include "game/ClockText.h"
#include "game/SoundManager.h"
#include "platform/foundation/Timer.h"
#include "platform/render/StatusBar.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "screens/HomeVC.h"
#include "ui/Colors.h"
#include "ui/ScreenHelpers.h"

#include <algorithm>
#include <map>

using namespace gameflow;
using testsupport::Harness;

namespace {

int countOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// The sounds started in the half-open second [from, from + 1) of the run loop's clock.
std::vector<std::string> soundsBetween(const Harness& h, double from, double to) {
    std::vector<std::string> names;
    for (const auto& s : const_cast<Harness&>(h).audio().played)
        if (s.time >= from - 1e-9 && s.time < to - 1e-9)
            names.push_back(s.name);
    return names;
}

double now() {
    return RunLoop::main().now();
}

class GameScenario : public ::testing::Test {
protected:
    void SetUp() override { launchToHome(h); }
    Harness h;
};

} // namespace

TEST_F(GameScenario, ASixtySecondGameFromTheHomeTileToTheResults) {
    auto start = openCategory(h, "ANIMALS");
    ASSERT_TRUE(start);
    EXPECT_EQ(textOf(start->lblTime), "01:00");
    auto game = startGame(h);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->gameCounter, 60);
    EXPECT_EQ(game->gamePlayCount, 1);
    EXPECT_EQ(game->categoryObj, start->categoryObj);
    // The interface has turned: the window is the profile in landscape.
    EXPECT_EQ(UIScreen::main()->interfaceOrientation(), UIInterfaceOrientation::landscapeLeft);
    EXPECT_EQ(h.keyWindow()->bounds(), (CGRect{0, 0, 844, 390}));
    EXPECT_EQ(appDelegate()->myOrientation, UIInterfaceOrientationMask::landscape);
    EXPECT_FALSE(platform::render::statusBarState(*h.keyWindow()).shown);

    // The prompt comes 0.5 s after loading (0.35 s have gone by in the presentation).
    EXPECT_FALSE(h.viewWithText("PLACE ON FOREHEAD"));
    h.advance(0.15);
    EXPECT_TRUE(h.viewWithText("PLACE ON FOREHEAD"));
    ASSERT_TRUE(h.tap("Tap to continue"));
    const double t0 = now();
    EXPECT_EQ(textOf(game->lblMainTitle), "GET READY!");
    EXPECT_EQ(textOf(game->lblTime), "5");
    EXPECT_FALSE(h.viewWithText("Tap to continue"));

    // The countdown: 4, 3, 2 beep, 1 starts; a soft tap on each of the five ticks.
    const std::vector<std::pair<std::string, std::vector<std::string>>> countdown = {
        {"4", {"BeepTimer"}}, {"3", {"BeepTimer"}}, {"2", {"BeepTimer"}}, {"1", {"StartGameSound"}}};
    for (std::size_t i = 0; i < countdown.size(); ++i) {
        h.advance(1);
        EXPECT_EQ(textOf(game->lblTime), countdown[i].first);
        EXPECT_EQ(soundsBetween(h, t0 + i + 1, t0 + i + 2), countdown[i].second) << "tick " << i + 1;
        EXPECT_EQ(textOf(game->lblMainTitle), "GET READY!");
    }
    h.advance(1);
    EXPECT_EQ(textOf(game->lblTime), "01:00");
    const std::string firstWord = textOf(game->lblMainTitle);
    EXPECT_NE(std::find(game->arrWords.begin(), game->arrWords.end(), firstWord), game->arrWords.end());
    ASSERT_EQ(h.haptics().taps.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(h.haptics().taps[i].time, t0 + 1 + i, 1e-6);
        EXPECT_EQ(h.haptics().taps[i].style, UIImpactFeedbackStyle::soft);
    }
    // No tilt counts in the first second of the game: the sensor is not running yet.
    EXPECT_FALSE(game->motionManager);
    h.tilt(1);
    EXPECT_EQ(textOf(game->lblMainTitle), firstWord);
    h.tilt(0);

    // The clock, tick by tick, with one correct answer, one pass right after its lock, a tilt
    // inside the lock, and a correct answer in the last second.
    const double g0 = now();
    std::vector<std::string> clockTexts;
    std::string guessed, passed;
    for (int tick = 1; tick <= 60; ++tick) {
        h.advance(g0 + tick - now());
        clockTexts.push_back(textOf(game->lblTime));
        if (tick == 10) {
            h.advance(0.3);
            guessed = game->selectedQuestion;
            h.tilt(0.7);
            EXPECT_EQ(textOf(game->lblMainTitle), "CORRECT!");
            EXPECT_EQ(game->view()->backgroundColor(), UIColor::systemGreen());
            EXPECT_EQ(game->lblMainTitle.lock()->textColor(), UIColor::systemGreen());
            EXPECT_EQ(h.soundsPlayed().back(), "Correct");
            h.tilt(0);
            h.advance(0.5);
            // Within the two-second lock: the tilt disarms but counts for nothing.
            h.tilt(-1);
            EXPECT_EQ(textOf(game->lblMainTitle), "CORRECT!");
            h.tilt(0);
        }
        if (tick == 11) {
            h.advance(0.29);
            EXPECT_EQ(textOf(game->lblMainTitle), "CORRECT!");
            h.advance(0.01);
            // One second after the answer: theme colours and the next word.
            EXPECT_NE(textOf(game->lblMainTitle), "CORRECT!");
            EXPECT_EQ(game->view()->backgroundColor(), themeColor());
            EXPECT_EQ(game->lblMainTitle.lock()->textColor(), themeColor());
            EXPECT_EQ(game->arrAllQuestions.size(), 1u);
        }
        if (tick == 12) {
            // Two seconds after the answer (at tick 10.3) the lock is open again.
            h.advance(0.4);
            passed = game->selectedQuestion;
            h.tilt(-0.6);
            EXPECT_EQ(game->arrAllQuestions.size(), 1u);
            EXPECT_EQ(textOf(game->lblMainTitle), "PASS");
            EXPECT_EQ(game->view()->backgroundColor(), UIColor::systemOrange());
            EXPECT_EQ(h.soundsPlayed().back(), "WrongOrNext");
            // Back only to the dead band: still disarmed, so a correct tilt later does nothing.
            h.tilt(-0.3);
        }
        if (tick == 59) {
            // The last second: the answer shows and is logged, but time runs out first.
            h.advance(0.5);
            h.tilt(0);
            h.tilt(1);
            EXPECT_EQ(textOf(game->lblMainTitle), "CORRECT!");
        }
    }

    // Tick by tick the clock showed 00:59 down to 00:00.
    for (int tick = 1; tick <= 60; ++tick)
        EXPECT_EQ(clockTexts[tick - 1], clockText(60 - tick)) << "tick " << tick;
    // The beeps of each second, by the seconds left after its tick.
    auto beepsIn = [&](int tick) {
        int n = 0;
        for (const auto& s : h.audio().played)
            if (s.name == "BeepTimer" && s.time >= g0 + tick - 1e-6 && s.time < g0 + tick + 1 - 1e-6)
                ++n;
        return n;
    };
    for (int tick = 1; tick <= 60; ++tick) {
        int left = 60 - tick;
        int expected = left >= 31 ? (left % 2 == 0) : left >= 11 ? 1 : left >= 6 ? 2 : left >= 2 ? 3 : 0;
        EXPECT_EQ(beepsIn(tick), expected) << left << " seconds left";
    }
    // The repeats come 0.2 s apart.
    std::vector<double> lastBeeps;
    for (const auto& s : h.audio().played)
        if (s.name == "BeepTimer" && s.time >= g0 + 58 - 1e-6 && s.time < g0 + 59)
            lastBeeps.push_back(s.time - (g0 + 58));
    ASSERT_EQ(lastBeeps.size(), 3u);
    EXPECT_NEAR(lastBeeps[1], 0.2, 1e-6);
    EXPECT_NEAR(lastBeeps[2], 0.4, 1e-6);

    // Time's up at 00:00: red, the game-over sound and the eighth closing tap.
    EXPECT_EQ(textOf(game->lblMainTitle), "TIME\u2019S UP!");
    EXPECT_EQ(game->view()->backgroundColor(), UIColor::systemRed());
    EXPECT_EQ(game->lblMainTitle.lock()->textColor(), UIColor::systemRed());
    EXPECT_TRUE(game->viewTimer.lock()->isHidden());
    EXPECT_FALSE(game->motionManager);
    EXPECT_EQ(h.soundsPlayed().back(), "GameOverZorbello");
    ASSERT_EQ(h.haptics().taps.size(), 13u);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(h.haptics().taps[5 + i].time, g0 + 53 + i, 1e-6) << "closing tap " << i;
    // The answer of the last second is not recorded.
    ASSERT_EQ(game->arrAllQuestions.size(), 2u);
    EXPECT_EQ(game->arrAllQuestions[0]->question, guessed);
    EXPECT_EQ(game->arrAllQuestions[0]->correct, true);
    EXPECT_EQ(game->arrAllQuestions[1]->question, passed);
    EXPECT_EQ(game->arrAllQuestions[1]->correct, false);
    h.advance(1.0);
    EXPECT_EQ(textOf(game->lblMainTitle), "TIME\u2019S UP!");

    // Three seconds after time's up everything closes down to the home screen, in portrait.
    std::weak_ptr<GameVC> weakGame = game;
    game.reset();
    h.advance(1.99);
    EXPECT_TRUE(std::dynamic_pointer_cast<GameVC>(h.topScreen()));
    h.advance(0.01);
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.topScreen()));
    EXPECT_EQ(UIScreen::main()->interfaceOrientation(), UIInterfaceOrientation::portrait);
    EXPECT_EQ(h.keyWindow()->bounds(), (CGRect{0, 0, 390, 844}));
    EXPECT_EQ(appDelegate()->myOrientation, UIInterfaceOrientationMask::portrait);
    EXPECT_TRUE(platform::render::statusBarState(*h.keyWindow()).shown);
    EXPECT_FALSE(weakGame.expired()); // held by the pending hand-over
    // One second later the results.
    h.advance(0.99);
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.topScreen()));
    h.advance(0.01 + 0.35);
    auto results = std::dynamic_pointer_cast<GameOverVC>(h.topScreen());
    ASSERT_TRUE(results);
    EXPECT_TRUE(weakGame.expired());
    EXPECT_EQ(textOf(results->lblPoints), "1");
    EXPECT_EQ(results->currentTimeSeconds, 60);
    EXPECT_EQ(results->gamePlayCount, 1);
    auto table = results->tblWords.lock();
    ASSERT_EQ(table->numberOfRows(0), 2);
    EXPECT_TRUE(h.viewWithText(guessed));
    EXPECT_TRUE(h.viewWithText(passed));
    EXPECT_TRUE(h.viewWithText("SELECT NEW CARDS"));
    EXPECT_EQ(UserDefaults::standard().object("RateCountGameOver"), Value(std::int64_t{1}));

    EXPECT_EQ(h.loggedEvents(), (std::vector<std::string>{"start_button", "correct_answer", "pass_answer",
                                                          "correct_answer", "times_up"}));
    // Home: a new home screen at the root.
    ASSERT_TRUE(h.tap("Home"));
    h.advance(0.6);
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.topScreen()));
}

TEST_F(GameScenario, LeavingEarlyClosesTheGameInPortraitWithoutResultsAtEveryState) {
    struct Case {
        const char* state;
        double afterPrompt; // seconds after the prompt was tapped (negative: before the prompt shows)
        bool answer;        // tilt to an answer just before leaving
    };
    const Case cases[] = {
        {"loading", -1, false},  {"prompt", 0, false},        {"countdown", 2.5, false},
        {"playing", 7.5, false}, {"answer shown", 7.5, true}, {"time's up", 66.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        auto start = openCategory(h, "FOOD");
        ASSERT_TRUE(start);
        auto game = startGame(h);
        ASSERT_TRUE(game);
        if (c.afterPrompt >= 0) {
            h.advance(0.15);
            ASSERT_TRUE(h.tap("Tap to continue"));
            h.advance(c.afterPrompt);
        }
        if (c.answer) {
            h.tilt(1);
            ASSERT_EQ(textOf(game->lblMainTitle), "CORRECT!");
        }
        const int stopsBefore = h.accelerometer().stops;
        const bool sensorWasOn = h.accelerometer().isActive();
        ASSERT_TRUE(h.tap(backChevron));
        EXPECT_FALSE(game->motionManager);
        EXPECT_FALSE(h.accelerometer().isActive());
        EXPECT_EQ(h.accelerometer().stops, stopsBefore + (sensorWasOn ? 1 : 0));
        h.advance(0.35);
        EXPECT_EQ(h.topScreen(), start);
        // The screen beneath was laid out again for portrait.
        EXPECT_EQ(start->view()->frame().width(), 390);
        EXPECT_TRUE(h.viewWithText("START"));
        EXPECT_FALSE(game->timer->isValid());
        EXPECT_FALSE(game->gameTimer->isValid());
        EXPECT_EQ(UIScreen::main()->interfaceOrientation(), UIInterfaceOrientation::portrait);
        EXPECT_EQ(appDelegate()->myOrientation, UIInterfaceOrientationMask::portrait);
        // Whatever was pending runs on the closed screen and shows nothing.
        const auto answers = game->arrAllQuestions.size();
        h.advance(5);
        EXPECT_TRUE(std::dynamic_pointer_cast<StartVC>(h.topScreen()));
        EXPECT_EQ(game->arrAllQuestions.size(), answers + (c.answer ? 1u : 0u));
        std::weak_ptr<GameVC> weak = game;
        game.reset();
        EXPECT_TRUE(weak.expired()) << "the closed game screen is released";
        ASSERT_TRUE(h.tap("Close"));
        h.advance(0.35);
        ASSERT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.topScreen()));
    }
    EXPECT_EQ(countOf(h.loggedEvents(), "times_up"), 1);
}

TEST_F(GameScenario, TheCountdownRunsOnceAndTheStartButtonOnlyLogsOnceItRuns) {
    openCategory(h, "FOOD");
    auto game = startGame(h);
    ASSERT_TRUE(game);
    auto box = game->viewWhiteBox.lock();
    // Before the prompt the box is hidden: nothing to press.
    EXPECT_FALSE(h.tap(box));
    h.advance(0.15);
    // The box's start button: logged, hidden, and the countdown starts.
    ASSERT_TRUE(h.tap(box));
    EXPECT_EQ(textOf(game->lblMainTitle), "GET READY!");
    EXPECT_EQ(countOf(h.loggedEvents(), "started_game"), 1);
    // Cancelling freezes the countdown for good.
    h.advance(2);
    EXPECT_EQ(textOf(game->lblTime), "3");
    game->cancelTimerButtonTapped(nullptr);
    h.advance(10);
    EXPECT_EQ(textOf(game->lblTime), "3");
    EXPECT_EQ(textOf(game->lblMainTitle), "GET READY!");
    game->startCountdown();
    h.advance(10);
    EXPECT_EQ(textOf(game->lblTime), "3");
}

TEST_F(GameScenario, AChainOfNewGamesAsksForReviewsByPlayCountAndByTheStoredCounter) {
    // Five results screens were shown in earlier runs.
    UserDefaults::standard().set(Value(std::int64_t{5}), "RateCountGameOver");
    openCategory(h, "TOYS");
    ASSERT_TRUE(h.tap("+"));
    ASSERT_TRUE(h.tap("\u2212"));
    ASSERT_TRUE(h.tap("\u2212"));
    auto game = startGame(h);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->gameDuration, 30);
    std::vector<int> reviewsAfter;
    for (int chain = 1; chain <= 5; ++chain) {
        SCOPED_TRACE(chain);
        h.advance(0.15);
        ASSERT_TRUE(h.tap("Tap to continue"));
        h.advance(5 + 30 + 3 + 1 + 0.35);
        auto results = std::dynamic_pointer_cast<GameOverVC>(h.topScreen());
        ASSERT_TRUE(results);
        EXPECT_EQ(results->gamePlayCount, chain);
        EXPECT_EQ(results->currentTimeSeconds, 30);
        EXPECT_EQ(results->categoryObj, game->categoryObj);
        // Only this results screen is presented, on the home screen.
        EXPECT_TRUE(
            std::dynamic_pointer_cast<HomeVC>(std::dynamic_pointer_cast<UINavigationController>(
                                                  results->navigationController()->presentingViewController())
                                                  ->viewControllers()
                                                  .front()));
        reviewsAfter.push_back(h.storeReview().requests);
        if (chain == 5)
            break;
        ASSERT_TRUE(h.tap("PLAY AGAIN"));
        h.advance(0.35);
        game = std::dynamic_pointer_cast<GameVC>(h.topScreen());
        ASSERT_TRUE(game);
        EXPECT_EQ(game->gamePlayCount, chain + 1);
        EXPECT_EQ(game->gameCounter, 30);
    }
    // Counter 6 (chain 1) asks; chain 4 asks by play count; counter 9 (chain 4) asks again.
    EXPECT_EQ(reviewsAfter, (std::vector<int>{1, 1, 1, 3, 3}));
    EXPECT_EQ(UserDefaults::standard().object("RateCountGameOver"), Value(std::int64_t{10}));
    EXPECT_EQ(countOf(h.loggedEvents(), "New_Game_Started"), 4);
    // SELECT NEW CARDS goes home.
    ASSERT_TRUE(h.tap(h.viewWithText("SELECT NEW CARDS")->superview()));
    h.advance(0.6);
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.topScreen()));
}

namespace {
std::shared_ptr<StartVC> openCustomWords(Harness& h) {
    auto start = instantiateFromNib<StartVC>();
    start->isCustomWord = true;
    h.topScreen()->present(std::make_shared<UINavigationController>(start), true);
    h.advance(0.35);
    return start;
}

void saveWords(const std::vector<std::optional<std::string>>& words) {
    WordList list;
    for (const auto& w : words)
        list.push_back(std::make_shared<WordModel>(w));
    saveUserSavedWords(list);
}
} // namespace

TEST_F(GameScenario, AGameOfTheUsersOwnWordsRepeatsThemAndKeepsEveryAnswer) {
    saveWords({"Kite", std::nullopt, "", "Boat"});
    auto start = openCustomWords(h);
    EXPECT_EQ(textOf(start->lblTitle), "CUSTOM WORDS");
    auto game = startGame(h);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->isCustomWord);
    EXPECT_EQ(game->arrWords, (std::vector<std::string>{"Kite", "Boat"}));
    h.advance(0.15);
    ASSERT_TRUE(h.tap("Tap to continue"));
    h.advance(5 + 1.5);
    // Six answers from a list of two: repeats, and the memory is never cleared.
    for (int i = 0; i < 6; ++i) {
        h.tilt(i % 2 ? -1 : 1);
        h.tilt(0);
        h.advance(2);
    }
    EXPECT_EQ(game->arrQuestions.size(), 6u);
    for (const auto& q : game->arrQuestions)
        EXPECT_TRUE(q->question == "Kite" || q->question == "Boat");
    h.advance(60);
    auto results = std::dynamic_pointer_cast<GameOverVC>(h.topScreen());
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->isCustomWord);
    EXPECT_EQ(results->arrQuestions.size(), 6u);
    EXPECT_EQ(textOf(results->lblPoints), "3");
    ASSERT_TRUE(h.tap("PLAY AGAIN"));
    h.advance(0.35);
    auto again = std::dynamic_pointer_cast<GameVC>(h.topScreen());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isCustomWord);
    EXPECT_EQ(again->gameCounter, 60);
}

TEST_F(GameScenario, AGameWithNoSavedWordsPlaysTheEmptyText) {
    saveWords({"", std::nullopt});
    openCustomWords(h);
    auto game = startGame(h);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->arrWords.empty());
    h.advance(0.15);
    ASSERT_TRUE(h.tap("Tap to continue"));
    h.advance(6.5);
    EXPECT_EQ(textOf(game->lblMainTitle), "");
    h.tilt(1);
    h.tilt(0);
    h.advance(1);
    ASSERT_EQ(game->arrQuestions.size(), 1u);
    EXPECT_EQ(game->arrQuestions[0]->question, "");
    EXPECT_EQ(textOf(game->lblMainTitle), "");
    // Leaving stops the sensor and the clock, which hold the screen while they run.
    std::weak_ptr<GameVC> weak = game;
    game.reset();
    ASSERT_TRUE(h.tap(backChevron));
    h.advance(2);
    EXPECT_TRUE(weak.expired());
}
