#pragma once

#include "game/Question.h"
#include "platform/uikit/UITableView.h"
#include "ui/ParentViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CategoryDataModel;
class NSLayoutConstraint;
class UILabel;

// After every game: the score, the words in the order answered (passes struck through), a new
// game with the same settings, and two ways home. It also counts results screens and asks for
// a store review on two schedules.
class GameOverVC : public ParentViewController, public UITableViewDataSource, public UITableViewDelegate {
    ZB_OBJECT(GameOverVC)
public:
    using ParentViewController::ParentViewController;

    std::weak_ptr<UILabel> lblPoints;
    std::weak_ptr<NSLayoutConstraint> heightOfTbl;
    std::weak_ptr<UITableView> tblWords;
    std::weak_ptr<UILabel> lblSelectNewCards;
    std::weak_ptr<NSLayoutConstraint> cnBottomOfLastView;
    std::int64_t currentTimeSeconds = 60;
    std::shared_ptr<CategoryDataModel> categoryObj;
    std::vector<std::shared_ptr<Question>> arrQuestions;
    std::int64_t gamePlayCount = 0;
    bool isCustomWord = false;

    void viewDidLoad() override;
    void leftBarButtonAction(const ObjectPtr& sender) override;

    void setupGameOverScreen();
    void btnNewGame(const ObjectPtr& sender);
    void btnSelectNewCards(const ObjectPtr& sender);
    void incrementCounter(const std::string& forKey);
    void requestReviewIfNeeded();

    int numberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView,
                                                  const IndexPath& indexPath) override;
    CGFloat heightForRowAt(UITableView& tableView, const IndexPath& indexPath) override { return 35; }

    // Runs when the interface file connects the table: registers the word cell.
    void tblWordsDidSet();
};
