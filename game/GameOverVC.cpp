/*
 * Shows how a round ended: the number of correct answers, and the list of words with those not
 * answered correctly struck through. The creator must fill in the questions and play count before
 * the view loads, since viewDidLoad works out the score, the table's height and the rating
 * requests from them once. From here the player either goes back through the app delegate or
 * starts a new GameVC, which takes over this round's settings.
 */
#include "game/GameOverVC.h"

#include "app/AppDelegate.h"
#include "data/FirebaseService.h"
#include "data/ReviewRequest.h"
#include "game/GameVC.h"
#include "game/WordTblCell.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/nib/UINib.h"
#include "platform/uikit/nib/UIStoryboard.h"
#include "ui/DeviceGlobals.h"
#include "ui/Globals.h"

#include <algorithm>

// Ties names used by the interface file to members, so a name changed on one side must change on
// the other. Connecting tblWords also runs tblWordsDidSet, which registers the cell's nib before
// any row is asked for.
ZB_REGISTER_CLASS(GameOverVC, ParentViewController) {
    c.outlet("lblPoints", &GameOverVC::lblPoints);
    c.outlet("heightOfTbl", &GameOverVC::heightOfTbl);
    c.outlet("tblWords", &GameOverVC::tblWords, &GameOverVC::tblWordsDidSet);
    c.outlet("lblSelectNewCards", &GameOverVC::lblSelectNewCards);
    c.outlet("cnBottomOfLastView", &GameOverVC::cnBottomOfLastView);
    c.method("btnNewGameWithSender:", &GameOverVC::btnNewGame);
    c.method("btnSelectNewCardsWithSender:", &GameOverVC::btnSelectNewCards);
}

namespace {
// Serves as both nib name and reuse identifier, so registering and dequeuing agree.
const char* const cellIdentifier = "WordTblCell";
const char* const rateCountKey = "RateCountGameOver";
} // namespace

void GameOverVC::tblWordsDidSet() {
    if (auto table = tblWords.lock())
        table->registerNib(UINib::nibWithName(cellIdentifier, &mainBundle()), cellIdentifier);
}

void GameOverVC::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setupGameOverScreen();
}

void GameOverVC::setupGameOverScreen() {
    // Keeps a swipe from dismissing the screen, leaving the buttons as the way out.
    setModalInPresentation(true);
    setNavigationBar("", false);
    navigationItem()->setLeftBarButtonItem(
        std::make_shared<UIBarButtonItem>(std::string("Home"), UIBarButtonItem::Style::done,
                                          shared_from_this(), "leftBarButtonClickedWithSender:"));
    // A null entry or one with no verdict counts as not correct, the same rule cellForRowAt uses
    // for striking out: true, false and unset score 1.
    const auto score = std::count_if(arrQuestions.begin(), arrQuestions.end(),
                                     [](const auto& q) { return q && q->correct.value_or(false); });
    if (auto points = lblPoints.lock())
        points->setText(std::to_string(score));
    // The table is made as tall as its whole list, 35 points a row: 12 questions give 420, none
    // give 0.
    if (auto height = heightOfTbl.lock())
        height->setConstant(static_cast<CGFloat>(arrQuestions.size()) * 35);
    if (auto table = tblWords.lock())
        table->reloadData();
    if (auto label = lblSelectNewCards.lock())
        label->setText("SELECT NEW CARDS");
    if (isIPhone8Size())
        if (auto bottom = cnBottomOfLastView.lock())
            bottom->setConstant(50);
    // This count is passed from game to game in memory, while the one below is kept in the user
    // defaults and so carries on across launches.
    if (gamePlayCount == 4 || gamePlayCount == 7 || gamePlayCount == 10)
        requestReviewInCurrentScene();
    // Must come before requestReviewIfNeeded, which reads the stored number: on the third showing
    // it finds 3, not 2.
    incrementCounter(rateCountKey);
    requestReviewIfNeeded();
}

void GameOverVC::incrementCounter(const std::string& forKey) {
    auto stored = userDefaults().object(forKey);
    const std::int64_t* count = stored ? stored->asInteger() : nullptr;
    // A missing value, or one that is not an integer, starts the count again at 1.
    userDefaults().set(Value(count ? *count + 1 : std::int64_t{1}), forKey);
    userDefaults().synchronize();
}

void GameOverVC::requestReviewIfNeeded() {
    auto stored = userDefaults().object(rateCountKey);
    const std::int64_t* count = stored ? stored->asInteger() : nullptr;
    if (!count)
        return;
    // Exact matches rather than a threshold, so this counter asks five times at most while it
    // climbs and is silent from 16 on.
    if (*count == 3 || *count == 6 || *count == 9 || *count == 12 || *count == 15)
        requestReviewInCurrentScene();
}

void GameOverVC::leftBarButtonAction(const ObjectPtr&) {
    if (auto delegate = appDelegate())
        delegate->setupRootViewController();
}

void GameOverVC::btnSelectNewCards(const ObjectPtr&) {
    if (auto delegate = appDelegate())
        delegate->setupRootViewController();
}

void GameOverVC::btnNewGame(const ObjectPtr&) {
    FirebaseService::shared()->logEvent("New_Game_Started", {});
    auto game = std::dynamic_pointer_cast<GameVC>(
        UIStoryboard("Main", &mainBundle()).instantiateViewController("GameVC"));
    // The cast gives null when the storyboard yields no GameVC; this screen then stays as it is.
    if (!game)
        return;
    // Everything is set before present, so the game has its values when its view loads. The
    // counter and the duration start from the same number.
    game->gameCounter = currentTimeSeconds;
    game->categoryObj = categoryObj;
    game->gameDuration = currentTimeSeconds;
    // The count grows by one with each replay: 3 here gives the next game 4.
    game->gamePlayCount = gamePlayCount + 1;
    game->isCustomWord = isCustomWord;
    game->setHidesBottomBarWhenPushed(true);
    game->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
    game->setModalTransitionStyle(UIModalTransitionStyle::crossDissolve);
    present(game, true);
}

int GameOverVC::numberOfRowsInSection(UITableView&, int) {
    return static_cast<int>(arrQuestions.size());
}

std::shared_ptr<UITableViewCell> GameOverVC::cellForRowAt(UITableView& tableView,
                                                          const IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<WordTblCell>(tableView.dequeueReusableCell(cellIdentifier, indexPath));
    const int row = indexPath.row();
    // The table always gets a cell, a blank one if dequeuing gives another type or the row lies
    // outside the list.
    if (!cell || row < 0 || row >= static_cast<int>(arrQuestions.size()))
        return std::make_shared<UITableViewCell>();
    const auto& answer = arrQuestions[static_cast<std::size_t>(row)];
    const std::string text = answer ? answer->question.value_or("") : "";
    if (auto label = cell->lblTitle.lock()) {
        label->setText(text);
        label->setTextColor(UIColor::white());
        const bool correct = answer && answer->correct.value_or(false);
        // The style is written out for correct words too, so a reused cell does not keep the line
        // of the word it showed before.
        NSAttributedString struck(text, {{NSAttributedString::Key::strikethroughStyle,
                                          correct ? static_cast<int>(NSUnderlineStyle::none)
                                                  : static_cast<int>(NSUnderlineStyle::single)}});
        label->setAttributedText(struck);
    }
    return cell;
}
