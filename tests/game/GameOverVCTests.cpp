/*
 * Presents the results screen directly, without playing a game, and checks what it shows and when
 * it asks for a store review. Each test starts on the home grid and hands its answers to
 * showResults, which presents the screen in a navigation controller. Reviews have two triggers,
 * the counter stored under RateCountGameOver and the play count passed in, so the tests hold one
 * quiet while they vary the other.
 */
#include "tests/game/GameFlow.h"

#include "app/AppDelegate.h"
#include "game/WordTblCell.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "ui/ScreenHelpers.h"

using namespace gameflow;
using testsupport::Harness;

namespace {

// Answers and play count are set before presenting, so they are in place when the view comes up;
// 0.35 s covers the animated presentation.
std::shared_ptr<GameOverVC> showResults(Harness& h, std::vector<std::shared_ptr<Question>> answers,
                                        std::int64_t playCount = 1) {
    auto results = instantiateFromNib<GameOverVC>();
    results->arrQuestions = std::move(answers);
    results->gamePlayCount = playCount;
    h.topScreen()->present(std::make_shared<UINavigationController>(results), true);
    h.advance(0.35);
    return results;
}

std::shared_ptr<Question> q(std::optional<std::string> word, std::optional<bool> correct) {
    return std::make_shared<Question>(std::move(word), correct);
}

int strikeOf(const UILabel& label) {
    const auto& text = label.attributedText();
    // -1 stands for a label without characters as well as for text without the attribute; 0 means
    // the attribute is there but draws no line.
    if (!text || text->length() == 0)
        return -1;
    auto* style = text->attribute(NSAttributedString::Key::strikethroughStyle, 0);
    return style ? std::get<int>(*style) : -1;
}

} // namespace

TEST(GameOverVC, ScoreAndWordListWithPassesStruckThrough) {
    Harness h;
    launchToHome(h);
    auto results =
        showResults(h, {q("CAT", true), q("DOG", false), q("CAT", true), q(std::nullopt, std::nullopt)});
    // Both CAT answers count, giving 2, and four rows of 35 points make the 140.
    EXPECT_EQ(textOf(results->lblPoints), "2");
    EXPECT_EQ(results->heightOfTbl.lock()->constant(), 140);
    EXPECT_TRUE(results->isModalInPresentation());
    EXPECT_EQ(results->title(), "");
    auto table = results->tblWords.lock();
    ASSERT_EQ(table->numberOfRows(0), 4);
    std::vector<std::pair<std::string, int>> rows;
    for (int row = 0; row < 4; ++row) {
        auto cell = std::dynamic_pointer_cast<WordTblCell>(results->cellForRowAt(*table, IndexPath(row, 0)));
        ASSERT_TRUE(cell);
        auto label = cell->lblTitle.lock();
        EXPECT_EQ(label->textColor(), UIColor::white());
        EXPECT_EQ(results->heightForRowAt(*table, IndexPath(row, 0)), 35);
        rows.emplace_back(label->text().value_or("?"), strikeOf(*label));
    }
    // The same word answered twice shows twice; an answer without a value is struck like a pass.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{{"CAT", 0}, {"DOG", 1}, {"CAT", 0}, {"", -1}}));
    EXPECT_TRUE(h.viewWithText("DOG"));
}

TEST(GameOverVC, AGameWithoutAnswersScoresZeroWithAnEmptyListAndStillCounts) {
    Harness h;
    launchToHome(h);
    // A stored value that is no number counts as none: one showing replaces it with 1.
    UserDefaults::standard().set(Value("three"), "RateCountGameOver");
    auto results = showResults(h, {});
    EXPECT_EQ(textOf(results->lblPoints), "0");
    EXPECT_EQ(results->heightOfTbl.lock()->constant(), 0);
    EXPECT_EQ(results->tblWords.lock()->numberOfRows(0), 0);
    EXPECT_EQ(UserDefaults::standard().object("RateCountGameOver"), Value(std::int64_t{1}));
}

TEST(GameOverVC, TheStoredCounterAsksOnTheThirdToFifteenthEveryThirdAndThePlayCountOnItsOwn) {
    Harness h;
    launchToHome(h);
    std::vector<int> askedAt;
    // The play count stays at 1, which never asks, so the requests here come from the stored
    // counter.
    for (int shown = 1; shown <= 17; ++shown) {
        int before = h.storeReview().requests;
        auto results = showResults(h, {}, 1);
        h.settle();
        if (h.storeReview().requests > before)
            askedAt.push_back(shown);
        // showResults presents from the top screen, so without this the results screens would
        // stack up.
        results->dismiss(false);
        h.settle();
    }
    EXPECT_EQ(askedAt, (std::vector<int>{3, 6, 9, 12, 15}));
    // By play count: the 4th, 7th and 10th of a chain, never the others.
    UserDefaults::standard().set(Value(std::int64_t{100}), "RateCountGameOver");
    // Counting on from 100 keeps the stored counter past 15, so multiples of three such as 102
    // stay quiet.
    std::vector<int> byCount;
    for (std::int64_t count : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}) {
        int before = h.storeReview().requests;
        auto results = showResults(h, {}, count);
        h.settle();
        if (h.storeReview().requests > before)
            byCount.push_back(static_cast<int>(count));
        results->dismiss(false);
        h.settle();
    }
    EXPECT_EQ(byCount, (std::vector<int>{4, 7, 10}));
}

TEST(GameOverVC, TheSixthResultsScreenThatIsTheFourthOfItsChainAsksTwice) {
    Harness h;
    launchToHome(h);
    // This showing raises the counter to 6, which asks, and play count 4 asks as well.
    UserDefaults::standard().set(Value(std::int64_t{5}), "RateCountGameOver");
    showResults(h, {}, 4);
    h.settle();
    EXPECT_EQ(h.storeReview().requests, 2);
}
