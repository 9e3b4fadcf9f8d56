#pragma once

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "ui/ParentViewController.h"

#include <memory>

class NSLayoutConstraint;

// The editor of the user's own words: one field per stored entry, a header, a footer that adds
// a row, "Close" and "Clear", and Next, which starts a game with the words. It keeps no copy of
// the list: every callback reads the store and every change, each keystroke too, writes it.
class CustomWordVC : public ParentViewController,
                     public UITableViewDataSource,
                     public UITableViewDelegate,
                     public UITextFieldDelegate {
    ZB_OBJECT(CustomWordVC)
public:
    using ParentViewController::ParentViewController;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void leftBarButtonAction(const ObjectPtr& sender) override;
    void rightBarButtonAction(const ObjectPtr& sender) override;

    void setupView();
    void registerCells();

    int numberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView,
                                                  const IndexPath& indexPath) override;
    CGFloat heightForRowAt(UITableView& tableView, const IndexPath& indexPath) override;
    std::shared_ptr<UIView> viewForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat heightForHeaderInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> viewForFooterInSection(UITableView& tableView, int section) override;
    CGFloat heightForFooterInSection(UITableView& tableView, int section) override;

    bool textField(UITextField& textField, NSRange shouldChangeCharactersIn,
                   const std::string& replacementString) override;
    bool textFieldShouldReturn(UITextField& textField) override;
    void textFieldValueChange(const ObjectPtr& sender);

    void deleteWord(const IndexPath& at);
    void addAnotherWord();
    void clearAllWords();
    void btnNext(const ObjectPtr& sender);
    void scrollToBottomAfterDelay();
    void scrollToLastRow();
    void startGameWithCustomWords();

    // The keyboard's will-change-frame: Next stays above it, the edited row in view.
    void keyboardFrameWillChange(const std::shared_ptr<Notification>& notification);

    std::weak_ptr<UITableView> tblWords;
    std::weak_ptr<NSLayoutConstraint> cnBottomOfNext;

private:
    void scrollEditedRowIntoView();

    // Next's distance from the bottom of the safe area with the keyboard down.
    CGFloat nextSpacing_ = 0;
};
