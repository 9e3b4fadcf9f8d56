#pragma once

#include "platform/uikit/UITableView.h"
#include "ui/ParentViewController.h"

#include <memory>
#include <string>
#include <vector>

class GenericButton;
class NSLayoutConstraint;

// The parental gate in front of the settings: one question, four answers; only the right one
// closes the gate and then opens what it guards.
class AskYourParentsVC : public ParentViewController,
                         public UITableViewDataSource,
                         public UITableViewDelegate {
    ZB_OBJECT(AskYourParentsVC)
public:
    using ParentViewController::ParentViewController;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void leftBarButtonAction(const ObjectPtr& sender) override;

    int numberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView,
                                                  const IndexPath& indexPath) override;
    CGFloat heightForRowAt(UITableView& tableView, const IndexPath& indexPath) override;
    std::shared_ptr<UIView> viewForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat heightForHeaderInSection(UITableView& tableView, int section) override;
    void didSelectRowAt(UITableView& tableView, const IndexPath& indexPath) override;

    // After the gate has closed on the right answer.
    void presentGuardedScreen();

    std::weak_ptr<GenericButton> btnCancel;
    std::weak_ptr<UITableView> tblQuestions;
    std::weak_ptr<NSLayoutConstraint> cnBottomOfGotIt;
    std::weak_ptr<NSLayoutConstraint> cnTopOfGotIt;
    std::vector<std::string> arrQuestions = {"It heats up your food.", "It keeps people in a car safe.",
                                             "Shows old films at home.", "It heals rashes on skin."};
    bool fromSettings = false;

    // Run when the interface file connects the outlets.
    void btnCancelDidSet();
    void tblQuestionsDidSet();
};
