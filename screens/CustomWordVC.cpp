/*
 * Shows the stored word list as a table whose rows match the entries by position. Setup puts one
 * blank entry into an empty list, each cell tags its field with its row, and a keystroke uses that
 * tag to write the text back to the same place. Adding and deleting load, change and save the
 * list, then reload the table, which also renews the tags and the rows held by the delete buttons.
 * Next checks for a word, dismisses the screen and starts the game from the dismissal's
 * completion. Blank entries are dropped once the screen has gone.
 */
#include "screens/CustomWordVC.h"

#include "data/CustomWordSalvage.h"
#include "game/StartVC.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Unicode.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UINib.h"
#include "screens/CustomWordFooterView.h"
#include "screens/CustomWordHeaderView.h"
#include "screens/EnterWordTblCell.h"
#include "ui/DeviceGlobals.h"
#include "ui/Globals.h"
#include "ui/LoadFromNib.h"
#include "ui/ScreenHelpers.h"
#include "ui/UIButtonExtension.h"

#include <algorithm>
#include <any>

// The strings are the contract with the interface file and with the calls below that pass a method
// by name: a renamed entry must change in cellForRowAt or setupView as well.
ZB_REGISTER_CLASS(CustomWordVC, ParentViewController) {
    c.outlet("tblWords", &CustomWordVC::tblWords, &CustomWordVC::registerCells);
    c.outlet("cnBottomOfNext", &CustomWordVC::cnBottomOfNext);
    c.method("btnNextWithSender:", &CustomWordVC::btnNext);
    c.method("textFieldValueChangeWithSender:", &CustomWordVC::textFieldValueChange);
    c.method("keyboardFrameWillChangeWithNotification:", &CustomWordVC::keyboardFrameWillChange);
}

namespace {

constexpr const char* cellIdentifier = "EnterWordTblCell";
constexpr CGFloat rowHeight = 60;
constexpr CGFloat headerHeight = 330;
constexpr CGFloat footerHeight = 70;
constexpr double scrollDelay = 0.2;

// Equal as the platform's strings compare: case-sensitive, canonically equivalent texts equal;
// two absent texts are equal, an absent text never equals a present one.
bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // With at least one side absent, the texts are equal only if both are.
    if (!a || !b)
        return !a && !b;
    return platform::unicode::canonicallyEquivalent(*a, *b);
}

} // namespace

// Runs as the table outlet is connected, so the cell is registered before the first row is asked
// for. One string serves as both nib name and reuse identifier.
void CustomWordVC::registerCells() {
    if (auto table = tblWords.lock())
        table->registerNib(UINib::nibWithName(cellIdentifier, &mainBundle()), cellIdentifier);
}

void CustomWordVC::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setupView();
}

void CustomWordVC::setupView() {
    setNavigationBar("", false);
    auto self = shared_from_this();
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(
        "Close", UIBarButtonItem::Style::done, self, "leftBarButtonClickedWithSender:"));
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        "Clear", UIBarButtonItem::Style::done, self, "rightBarButtonClickedWithSender:"));
    // An empty list would give a table without a single field, so it starts with one blank entry.
    if (salvageUserSavedWords().empty())
        saveUserSavedWords({std::make_shared<WordModel>(std::string())});
    if (auto bottom = cnBottomOfNext.lock()) {
        // The smaller spacing has to be set before the constant is remembered below, since the
        // keyboard code returns to the remembered value.
        if (isIPhone8Size())
            bottom->setConstant(30);
        nextSpacing_ = bottom->constant();
    }
    NotificationCenter::defaultCenter().addObserver(
        self, "keyboardFrameWillChangeWithNotification:", UIKeyboardWillChangeFrameNotification);
}

void CustomWordVC::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    scrollToBottomAfterDelay();
}

void CustomWordVC::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    platform::consoleLine("viewWillDisappear");
}

// Waits until the screen has gone, because blank rows are legitimate while the user is still
// editing.
void CustomWordVC::viewDidDisappear(bool animated) {
    ParentViewController::viewDidDisappear(animated);
    platform::consoleLine("viewDidDisappear");
    removeEmptyCustomWords();
}

// The table.

int CustomWordVC::numberOfRowsInSection(UITableView&, int) {
    return static_cast<int>(loadUserSavedWords().size());
}

std::shared_ptr<UITableViewCell> CustomWordVC::cellForRowAt(UITableView& tableView,
                                                            const IndexPath& indexPath) {
    // A failed dequeue or a cell of another class ends in a plain empty cell, as the table needs
    // some cell for each row.
    auto cell = std::dynamic_pointer_cast<EnterWordTblCell>(tableView.dequeueReusableCell(cellIdentifier));
    if (!cell)
        return std::make_shared<UITableViewCell>();
    const WordList words = loadUserSavedWords();
    const int row = indexPath.row();
    auto field = cell->txtWord.lock();
    auto button = cell->btnDelete.lock();
    if (field)
        field->setDelegate(std::weak_ptr<UITextFieldDelegate>(sharedAs<CustomWordVC>()));
    // The only remaining row can't be deleted, which keeps at least one field on the screen.
    if (button)
        button->setHidden(words.size() == 1);
    if (field) {
        const bool exists = row >= 0 && row < static_cast<int>(words.size());
        field->setText(exists ? words[static_cast<std::size_t>(row)]->word.value_or("") : "");
    }
    if (button) {
        // The button belongs to this screen's own view tree, so a shared pointer in its action
        // would form a cycle and keep the screen alive.
        std::weak_ptr<CustomWordVC> weakSelf = sharedAs<CustomWordVC>();
        addTouchUpInsideAction(*button, [weakSelf, indexPath](const std::shared_ptr<UIButton>&) {
            if (auto self = weakSelf.lock())
                self->deleteWord(indexPath);
        });
    }
    if (field) {
        field->setAutocapitalizationType(UITextAutocapitalizationType::sentences);
        // The tag is how textFieldValueChange finds the entry to write; it holds only while the
        // row order stays the same, hence the reload after a row is added or deleted.
        field->setTag(row);
        field->addTarget(shared_from_this(), "textFieldValueChangeWithSender:", UIControl::editingChanged);
    }
    return cell;
}

CGFloat CustomWordVC::heightForRowAt(UITableView&, const IndexPath&) {
    return rowHeight;
}

std::shared_ptr<UIView> CustomWordVC::viewForHeaderInSection(UITableView&, int) {
    return loadFromNib<CustomWordHeaderView>("CustomWordHeaderView");
}

CGFloat CustomWordVC::heightForHeaderInSection(UITableView&, int) {
    return headerHeight;
}

std::shared_ptr<UIView> CustomWordVC::viewForFooterInSection(UITableView&, int) {
    auto footer = loadFromNib<CustomWordFooterView>("CustomWordFooterView");
    if (!footer)
        return nullptr;
    if (auto button = footer->btnAddAnotherWord.lock()) {
        // Weak for the same reason as in the delete button's action: the footer must not own its
        // screen.
        std::weak_ptr<CustomWordVC> weakSelf = sharedAs<CustomWordVC>();
        addTouchUpInsideAction(*button, [weakSelf](const std::shared_ptr<UIButton>&) {
            if (auto self = weakSelf.lock())
                self->addAnotherWord();
        });
    }
    return footer;
}

CGFloat CustomWordVC::heightForFooterInSection(UITableView&, int) {
    return footerHeight;
}

// Editing.

bool CustomWordVC::textField(UITextField& textField, NSRange range, const std::string& replacement) {
    auto candidate =
        platform::unicode::replacingCharacters(textField.text().value_or(""), range, replacement);
    return candidate && platform::unicode::graphemeCount(candidate.value()) <= mostCustomWordCharacters;
}

bool CustomWordVC::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    return true;
}

// Runs on each edit and stores the field's text under the row in its tag. A tag outside the
// current list is ignored, so a late event can't write past the end.
void CustomWordVC::textFieldValueChange(const ObjectPtr& sender) {
    auto field = std::dynamic_pointer_cast<UITextField>(sender);
    if (!field)
        return;
    WordList words = loadUserSavedWords();
    const int row = field->tag();
    if (row < 0 || row >= static_cast<int>(words.size()))
        return;
    words[static_cast<std::size_t>(row)]->word = field->text().value_or("");
    saveUserSavedWords(words);
}

// Rows.

void CustomWordVC::deleteWord(const IndexPath& at) {
    WordList words = loadUserSavedWords();
    const int row = at.row();
    if (row < 0 || row >= static_cast<int>(words.size()))
        return;
    const std::optional<std::string> target = words[static_cast<std::size_t>(row)]->word;
    // The search always succeeds, since the row's own entry equals its text even when that is
    // absent; erase therefore never receives end().
    auto first = std::find_if(words.begin(), words.end(),
                              [&target](const auto& entry) { return sameText(entry->word, target); });
    words.erase(first);
    saveUserSavedWords(words);
    if (auto table = tblWords.lock())
        table->reloadData();
}

void CustomWordVC::addAnotherWord() {
    WordList words = loadUserSavedWords();
    // Checked before the append, so a list already at the limit is left as it was and only the
    // alert appears.
    if (words.size() >= mostCustomWords) {
        showAlert(*this, std::nullopt, "Sorry. You can't add more then 200 words.", "Okay");
        return;
    }
    words.push_back(std::make_shared<WordModel>(std::string()));
    saveUserSavedWords(words);
    if (auto table = tblWords.lock())
        table->reloadData();
    // The scroll comes after the reload, when the table knows about the new last row.
    scrollToBottomAfterDelay();
}

void CustomWordVC::rightBarButtonAction(const ObjectPtr&) {
    auto self = sharedAs<CustomWordVC>();
    showAlert(*this, std::nullopt, "Are you sure you want to delete all the words?", "Yes",
              [self](const std::shared_ptr<UIAlertAction>&) { self->clearAllWords(); }, "No", {});
}

// Leaves one blank entry and not an empty list, the same state that setupView creates for a new
// user.
void CustomWordVC::clearAllWords() {
    saveUserSavedWords({});
    saveUserSavedWords({std::make_shared<WordModel>(std::string())});
    if (auto table = tblWords.lock())
        table->reloadData();
}

void CustomWordVC::leftBarButtonAction(const ObjectPtr&) {
    dismiss(true);
}

// The delay gives the table time to lay out its rows before the scroll. The block holds the screen
// by a shared pointer, so it stays valid if the user closes it within the 0.2 seconds.
void CustomWordVC::scrollToBottomAfterDelay() {
    auto self = sharedAs<CustomWordVC>();
    mainQueue().asyncAfter(DispatchTime::now() + scrollDelay, [self] { self->scrollToLastRow(); });
}

void CustomWordVC::scrollToLastRow() {
    const auto count = static_cast<int>(loadUserSavedWords().size());
    auto table = tblWords.lock();
    // With no entries the row below would be -1; with five entries it is 4, as rows count from
    // zero.
    if (count == 0 || !table)
        return;
    table->scrollToRow({count - 1, 0}, UITableView::ScrollPosition::bottom, true);
}

// Next.

void CustomWordVC::btnNext(const ObjectPtr&) {
    const WordList words = loadUserSavedWords();
    const auto filled = std::count_if(words.begin(), words.end(),
                                      [](const auto& entry) { return entry->word != std::string(); });
    if (filled == 0) {
        showAlert(*this, std::nullopt, "Please enter at least one word.", "Okay");
        return;
    }
    // The game starts only after the dismissal has finished, so it isn't presented from a screen
    // on its way out. The captured pointer keeps this object alive until then.
    auto self = sharedAs<CustomWordVC>();
    dismiss(true, [self] { self->startGameWithCustomWords(); });
}

// Called after this screen has been dismissed, so the top controller is the one that was beneath
// it. The custom-word flag is set before the presentation, in time for the game screen's
// appearance. Without a key window or a top controller nothing is shown.
void CustomWordVC::startGameWithCustomWords() {
    auto start = instantiateFromNib<StartVC>();
    start->isCustomWord = true;
    auto navigation = std::make_shared<UINavigationController>(start);
    auto window = application()->keyWindow();
    auto top = window ? topViewController(window->rootViewController()) : nullptr;
    if (top)
        top->present(navigation, true);
}

// The keyboard.

void CustomWordVC::keyboardFrameWillChange(const std::shared_ptr<Notification>& notification) {
    auto bottom = cnBottomOfNext.lock();
    auto it = notification->userInfo().find(UIKeyboardFrameEndUserInfoKey);
    // The pointer form of any_cast yields null for a value of another type where the reference
    // form would throw.
    const CGRect* end = it == notification->userInfo().end() ? nullptr : std::any_cast<CGRect>(&it->second);
    if (!bottom || !end || !isViewLoaded())
        return;
    auto root = view();
    // The keyboard's frame doesn't come in this view's coordinates, so it is converted before
    // being compared with the view's bounds.
    const CGRect keyboard = root->convertRectFrom(*end, nullptr);
    const CGFloat safeBottom = root->bounds().height() - root->safeAreaInsets().bottom;
    const CGFloat covered = keyboard.height() > 0 ? std::max<CGFloat>(0, safeBottom - keyboard.minY()) : 0;
    // Starts from the resting spacing and not from the current constant; otherwise successive
    // frame changes would add up.
    bottom->setConstant(nextSpacing_ + covered);
    root->setNeedsLayout();
    // Layout is forced now so that the scroll that follows works with the new sizes.
    root->layoutIfNeeded();
    scrollEditedRowIntoView();
}

void CustomWordVC::scrollEditedRowIntoView() {
    auto table = tblWords.lock();
    if (!table)
        return;
    // Searches only the cells on screen for the field with the focus and stops there, since one
    // field at most has it.
    for (const auto& visible : table->visibleCells()) {
        auto cell = std::dynamic_pointer_cast<EnterWordTblCell>(visible);
        auto field = cell ? cell->txtWord.lock() : nullptr;
        if (!field || !field->isFirstResponder())
            continue;
        // ScrollPosition::none moves the table just as far as needed to show the row, and not at
        // all if it is already in view.
        if (auto path = table->indexPath(*cell))
            table->scrollToRow(*path, UITableView::ScrollPosition::none, true);
        return;
    }
}
