#pragma once

#include "data/CustomWordModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "screens/CustomWordFooterView.h"
#include "screens/CustomWordVC.h"
#include "screens/EnterWordTblCell.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace editortests {

// The texts stored now, absent texts as "<none>".
inline std::vector<std::string> storedWords() {
    std::vector<std::string> texts;
    for (const auto& entry : loadUserSavedWords())
        texts.push_back(entry->word.value_or("<none>"));
    return texts;
}

inline void saveWords(const std::vector<std::optional<std::string>>& words) {
    WordList list;
    for (const auto& w : words)
        list.push_back(std::make_shared<WordModel>(w));
    saveUserSavedWords(list);
}

// Launched past how to play; the home screen's header button then opens the editor.
inline std::shared_ptr<CustomWordVC> openEditor(testsupport::Harness& h) {
    UserDefaults::standard().set(Value(true), "isAllSetup");
    EXPECT_TRUE(h.launch("AppDelegate"));
    h.advance(0.6);
    EXPECT_TRUE(h.tap("✏️ Make your own words"));
    h.advance(0.35);
    auto editor = std::dynamic_pointer_cast<CustomWordVC>(h.topScreen());
    EXPECT_TRUE(editor);
    // The scroll to the last row, 0.2 seconds after appearing.
    h.advance(0.5);
    return editor;
}

// Row `row`'s cell, scrolled into view.
inline std::shared_ptr<EnterWordTblCell> rowCell(testsupport::Harness& h, CustomWordVC& editor, int row) {
    auto table = editor.tblWords.lock();
    table->scrollToRow({row, 0}, UITableView::ScrollPosition::none, false);
    h.settle();
    table->layoutIfNeeded();
    return std::dynamic_pointer_cast<EnterWordTblCell>(table->cellForRow({row, 0}));
}

// A finger at the end of row `row`'s text: the caret after its last character.
inline std::shared_ptr<UITextField> focusRow(testsupport::Harness& h, CustomWordVC& editor, int row) {
    auto cell = rowCell(h, editor, row);
    EXPECT_TRUE(cell) << "no cell for row " << row;
    if (!cell)
        return nullptr;
    auto field = cell->txtWord.lock();
    EXPECT_TRUE(h.tap(field, {field->bounds().width() - 2, field->bounds().height() / 2}));
    EXPECT_TRUE(field->isFirstResponder());
    return field;
}

// The footer's "+ Add another word", scrolled into view first as a person would.
inline bool tapAddAnotherWord(testsupport::Harness& h, CustomWordVC& editor) {
    auto table = editor.tblWords.lock();
    const CGRect footer = table->rectForFooter(0);
    const CGFloat visible = table->bounds().height() - table->adjustedContentInset().bottom;
    table->setContentOffset(
        {0, std::max<CGFloat>(-table->adjustedContentInset().top, footer.maxY() - visible)});
    h.settle();
    auto view = std::dynamic_pointer_cast<CustomWordFooterView>(table->footerView(0));
    return view && h.tap(view->btnAddAnotherWord.lock());
}

inline bool deleteShown(testsupport::Harness& h, CustomWordVC& editor, int row) {
    auto cell = rowCell(h, editor, row);
    return cell && !cell->btnDelete.lock()->isHidden();
}

} // namespace editortests
