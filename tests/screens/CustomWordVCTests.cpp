/*
 * Exercises the custom word editor through the running app, with the list in UserDefaults as the
 * state shared by the editor, the tests and the game. A test seeds that list if it needs one,
 * opens the editor from Home, acts by taps and typing, then compares the stored texts with the
 * rows. Seeding comes before opening because the editor takes its rows from the store as it opens.
 * Editing writes through to the store at once, while empty rows are dropped when the editor leaves
 * or the app quits. The clock moves only when a test advances it.
 */
#include "data/CustomWordSalvage.h"
#include "game/GameOverVC.h"
#include "game/GameVC.h"
#include "game/StartVC.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIWindow.h"
#include "screens/CustomWordFooterView.h"
#include "screens/CustomWordHeaderView.h"
#include "screens/HomeVC.h"
#include "tests/screens/CustomWordEditorSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace editortests;
using testsupport::Harness;

namespace {

// Null when the top screen is not an alert, so callers assert it before reading the message.
std::shared_ptr<UIAlertController> shownAlert(Harness& h) {
    return std::dynamic_pointer_cast<UIAlertController>(h.topScreen());
}

int rowCount(CustomWordVC& editor) {
    return editor.tblWords.lock()->numberOfRows(0);
}

} // namespace

TEST(CustomWordVC, OpensFromHomeWithOneStoredEmptyRowThatCannotBeDeleted) {
    Harness h;
    auto editor = openEditor(h);
    ASSERT_TRUE(editor);
    // Nothing was stored before, so opening the editor itself wrote this single empty row.
    EXPECT_EQ(storedWords(), (std::vector<std::string>{""}));
    EXPECT_EQ(rowCount(*editor), 1);
    EXPECT_FALSE(deleteShown(h, *editor, 0));
    auto item = editor->navigationItem();
    EXPECT_EQ(item->leftBarButtonItem()->title(), "Close");
    EXPECT_EQ(item->rightBarButtonItem()->title(), "Clear");
    EXPECT_EQ(editor->title(), "");
    auto table = editor->tblWords.lock();
    EXPECT_EQ(table->rectForRow({0, 0}).height(), 60);
    EXPECT_EQ(table->rectForHeader(0).height(), 330);
    EXPECT_EQ(table->rectForFooter(0).height(), 70);
    EXPECT_TRUE(std::dynamic_pointer_cast<CustomWordHeaderView>(table->headerView(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CustomWordFooterView>(table->footerView(0)));
}

TEST(CustomWordVC, EveryKeystrokeIsOnDiskAtOnce) {
    Harness h;
    auto editor = openEditor(h);
    auto field = focusRow(h, *editor, 0);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->autocapitalizationType(), UITextAutocapitalizationType::sentences);
    std::string typed;
    for (const std::string& character : {"K", "i", "t", "e", " ", "🪁"}) {
        h.type(character);
        typed += character;
        // What a process killed now would find on the next start.
        ASSERT_TRUE(UserDefaults::standard().synchronize());
        // A second object reads the file itself; asking the shared one could answer from memory
        // and hide a write that never reached the disk.
        UserDefaults onDisk(UserDefaults::standardFilePath());
        auto data = onDisk.data(userSavedWordsKey);
        ASSERT_TRUE(data);
        // The bytes are compared exactly: after the second key the file holds [{"word":"Ki"}]. The
        // emoji is stored as plain UTF-8, not as an escape.
        EXPECT_EQ(std::string(data->begin(), data->end()), "[{\"word\":\"" + typed + "\"}]");
    }
    // One press removes the whole four-byte emoji and leaves the space before it.
    h.deleteBackward();
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"Kite "}));
}

// Each case: the text in the field, the caret at its end, then one change.
struct LimitCase {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    std::string before;
    std::string change; // typed, pasted ("paste:"), or committed by an input method ("ime:")
    std::string after;
};

class CustomWordLimits : public ::testing::TestWithParam<LimitCase> {};

// The prefix of the change picks the input route and is cut off before use: "paste:" is six
// characters and "ime:" four, so "paste: cream" puts " cream" on the clipboard, space included.
TEST_P(CustomWordLimits, FourteenCharactersAtMost) {
    const LimitCase& c = GetParam();
    Harness h;
    saveWords({c.before});
    auto editor = openEditor(h);
    auto field = focusRow(h, *editor, 0);
    ASSERT_TRUE(field);
    // Shows that the seeded text arrived whole, so that a difference below comes from the change
    // alone.
    ASSERT_EQ(field->text(), c.before);
    if (c.change.rfind("paste:", 0) == 0) {
        h.setClipboard(c.change.substr(6));
        h.pressKey(Key::V, {Modifier::Control});
    } else if (c.change.rfind("ime:", 0) == 0) {
        // The text is first shown as a composition and then committed. The limit is checked after
        // the commit, when the field and the store must agree.
        h.compose(c.change.substr(4));
        h.commitComposition(c.change.substr(4));
    } else {
        h.type(c.change);
    }
    EXPECT_EQ(field->text(), c.after);
    EXPECT_EQ(storedWords(), (std::vector<std::string>{c.after}));
}

// Characters are counted as a reader sees them, not as bytes or code points. "Crème brûlé" is 11,
// so "e!!" reaches exactly 14. "Ice" with " cream" makes 9, but with " cream cones" 15, and then
// nothing of the paste is kept. Twelve letters and three committed characters are also 15 and
// refused; eleven and three fit.
INSTANTIATE_TEST_SUITE_P(
    CustomWordVC, CustomWordLimits,
    ::testing::Values(LimitCase{"fourteenth", "ABCDEFGHIJKLM", "N", "ABCDEFGHIJKLMN"},
                      LimitCase{"fifteenth", "ABCDEFGHIJKLMN", "O", "ABCDEFGHIJKLMN"},
                      LimitCase{"skinToneEmojiIsOne", "ABCDEFGHIJKLM", "👍🏽", "ABCDEFGHIJKLM👍🏽"},
                      LimitCase{"flagIsOne", "ABCDEFGHIJKLM", "🇯🇵", "ABCDEFGHIJKLM🇯🇵"},
                      LimitCase{"flagAfterFourteen", "ABCDEFGHIJKLM👍🏽", "🇯🇵", "ABCDEFGHIJKLM👍🏽"},
                      LimitCase{"accentsAreOne", "Crème brûlé", "e!!", "Crème brûlée!!"},
                      LimitCase{"pasteThatFits", "Ice", "paste: cream", "Ice cream"},
                      LimitCase{"pastePastTheLimitIsRefusedWhole", "Ice", "paste: cream cones", "Ice"},
                      LimitCase{"imeCommitPastTheLimit", "ABCDEFGHIJKL", "ime:日本語", "ABCDEFGHIJKL"},
                      LimitCase{"imeCommitThatFits", "ABCDEFGHIJK", "ime:日本語", "ABCDEFGHIJK日本語"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomWordVC, AddingAndDeletingRowsKeepsTheStoreInStep) {
    Harness h;
    saveWords({"cat", "dog", "cat"});
    auto editor = openEditor(h);
    EXPECT_TRUE(deleteShown(h, *editor, 0));
    // The third row: the first "cat" goes, as the earliest of the equal texts.
    ASSERT_TRUE(h.tap(rowCell(h, *editor, 2)->btnDelete.lock()));
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"dog", "cat"}));
    EXPECT_EQ(rowCount(*editor), 2);
    ASSERT_TRUE(tapAddAnotherWord(h, *editor));
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"dog", "cat", ""}));
    EXPECT_EQ(rowCount(*editor), 3);
    // The focus goes to the new third row, so "owl" replaces its empty text and the list becomes
    // dog, cat, owl.
    auto field = focusRow(h, *editor, 2);
    h.type("owl");
    ASSERT_TRUE(tapAddAnotherWord(h, *editor));
    // A middle row.
    ASSERT_TRUE(h.tap(rowCell(h, *editor, 1)->btnDelete.lock()));
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"dog", "owl", ""}));
    // The store alone could be right while the table still showed the deleted word, so the cell
    // that moved up is read too.
    EXPECT_EQ(rowCell(h, *editor, 1)->txtWord.lock()->text(), "owl");
    // Two empty rows: the first of them goes.
    ASSERT_TRUE(tapAddAnotherWord(h, *editor));
    // Typing and erasing leaves this row with an empty text again, equal to the untouched one
    // below it. The list is then dog, owl and two empty rows.
    focusRow(h, *editor, 2);
    h.type("x");
    h.deleteBackward();
    ASSERT_TRUE(h.tap(rowCell(h, *editor, 3)->btnDelete.lock()));
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"dog", "owl", ""}));
    // Down to one row: it has no delete button.
    ASSERT_TRUE(h.tap(rowCell(h, *editor, 0)->btnDelete.lock()));
    // "owl" has moved up to row 0 after "dog" went, so the same index is tapped twice.
    ASSERT_TRUE(h.tap(rowCell(h, *editor, 0)->btnDelete.lock()));
    EXPECT_EQ(storedWords(), (std::vector<std::string>{""}));
    EXPECT_FALSE(deleteShown(h, *editor, 0));
}

TEST(CustomWordVC, ANewRowIsScrolledToTheBottomAFifthOfASecondLater) {
    // A small screen, so that nine rows of 60 points under the tall header cannot all be in view.
    Harness h("iphone-se");
    saveWords({"a", "b", "c", "d", "e", "f", "g", "h"});
    auto editor = openEditor(h);
    auto table = editor->tblWords.lock();
    // Opening has already scrolled to the last row; back at the top, the new row starts out of
    // sight.
    table->setContentOffset({0, 0});
    h.settle();
    // Called directly, since the tapping helper scrolls to the footer first and would bring the
    // new row into view itself.
    editor->addAnotherWord();
    h.advance(0.1);
    const CGRect last = table->rectForRow({8, 0});
    // Only 0.1 seconds have passed, so the ninth row, index 8, still ends below the visible area.
    EXPECT_GT(last.maxY(), table->contentOffset().y + table->bounds().height());
    // The first part brings the total to 0.25 seconds, past the 0.2 at which the scroll starts;
    // the rest lets its animation end.
    h.advance(0.15 + 0.5);
    EXPECT_NEAR(last.maxY() - table->contentOffset().y,
                table->bounds().height() - table->adjustedContentInset().bottom, 0.5);
}

TEST(CustomWordVC, TheTwoHundredAndFirstRowIsRefused) {
    Harness h;
    // One short of the limit: the first added row makes 200 and is accepted, the second is refused
    // with an alert.
    std::vector<std::optional<std::string>> words(199, std::string("w"));
    saveWords(words);
    auto editor = openEditor(h);
    editor->addAnotherWord();
    h.advance(0.5);
    EXPECT_EQ(loadUserSavedWords().size(), 200u);
    EXPECT_EQ(rowCount(*editor), 200);
    editor->addAnotherWord();
    h.advance(0.35);
    auto alert = shownAlert(h);
    ASSERT_TRUE(alert);
    // The alert has no title at all, which is not the same as an empty one.
    EXPECT_FALSE(alert->title());
    EXPECT_EQ(alert->message(), "Sorry. You can't add more then 200 words.");
    ASSERT_TRUE(h.tap("Okay"));
    h.advance(0.35);
    EXPECT_EQ(loadUserSavedWords().size(), 200u);
    EXPECT_EQ(h.topScreen(), editor);
}

TEST(CustomWordVC, ClearAsksFirst) {
    Harness h;
    saveWords({"sun", "moon"});
    auto editor = openEditor(h);
    ASSERT_TRUE(h.tap("Clear"));
    h.advance(0.35);
    ASSERT_TRUE(shownAlert(h));
    EXPECT_EQ(shownAlert(h)->message(), "Are you sure you want to delete all the words?");
    ASSERT_TRUE(h.tap("No"));
    h.advance(0.35);
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"sun", "moon"}));
    ASSERT_TRUE(h.tap("Clear"));
    h.advance(0.35);
    ASSERT_TRUE(h.tap("Yes"));
    h.advance(0.35);
    // Clearing leaves one empty row rather than no rows, so there is still a field to type in.
    EXPECT_EQ(storedWords(), (std::vector<std::string>{""}));
    EXPECT_EQ(rowCount(*editor), 1);
    EXPECT_FALSE(deleteShown(h, *editor, 0));
}

TEST(CustomWordVC, NextWithOnlyEmptyRowsAsksForAWord) {
    Harness h;
    // Two rows, so that the check has to look at all of them and not just at a single one.
    saveWords({"", ""});
    auto editor = openEditor(h);
    ASSERT_TRUE(h.tap("Next"));
    h.advance(0.35);
    ASSERT_TRUE(shownAlert(h));
    EXPECT_EQ(shownAlert(h)->message(), "Please enter at least one word.");
    ASSERT_TRUE(h.tap("Okay"));
    h.advance(0.35);
    EXPECT_EQ(h.topScreen(), editor);
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"", ""})) << "the alert leaves the editor on screen";
}

TEST(CustomWordVC, NextWithARowOfSpacesOpensThePreGameScreenOnceTheEditorIsGone) {
    Harness h;
    // Spaces count as a word here: the second row is enough to go on, and it is stored unchanged
    // afterwards.
    saveWords({"", "   "});
    auto editor = openEditor(h);
    // Taken while the editor is up, to check later that the next screen is presented by the same
    // controller and not by the editor.
    auto root = h.keyWindow()->rootViewController();
    ASSERT_EQ(editor->presentingViewController(), root);
    ASSERT_TRUE(h.tap("Next"));
    h.advance(0.2);
    EXPECT_EQ(h.topScreen(), editor) << "the editor is still leaving";
    h.advance(0.2);
    // The two steps of 0.2 seconds see the editor off; this one covers the arrival of the pre-game
    // screen, which starts after that.
    h.advance(0.35);
    auto start = std::dynamic_pointer_cast<StartVC>(h.topScreen());
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->isCustomWord);
    EXPECT_FALSE(start->categoryObj);
    EXPECT_EQ(start->navigationController()->presentingViewController(), root);
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(
        std::dynamic_pointer_cast<UINavigationController>(root)->topViewController()));
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"   "})) << "the empty row went as the editor left";
}

TEST(CustomWordVC, AGameStartedFromTheEditorShowsTheTypedWords) {
    Harness h;
    auto editor = openEditor(h);
    focusRow(h, *editor, 0);
    // The newline is the return key, which ends editing and does not become part of the word.
    h.type("Dragon\n");
    ASSERT_TRUE(tapAddAnotherWord(h, *editor));
    h.advance(0.5);
    focusRow(h, *editor, 1);
    h.type("🇯🇵 Sushi\n");
    ASSERT_TRUE(h.tap("Next"));
    // Covers both the editor's leaving and the pre-game screen's arrival, which take about 0.75
    // seconds together.
    h.advance(0.8);
    ASSERT_TRUE(std::dynamic_pointer_cast<StartVC>(h.topScreen()));
    ASSERT_TRUE(h.tap("START"));
    h.advance(0.35);
    auto game = std::dynamic_pointer_cast<GameVC>(h.topScreen());
    ASSERT_TRUE(game);
    // The game gets the words in row order, with the flag intact.
    EXPECT_EQ(game->arrWords, (std::vector<std::string>{"Dragon", "🇯🇵 Sushi"}));
    h.advance(0.15);
    ASSERT_TRUE(h.tap("Tap to continue"));
    h.advance(6.5);
    // The deck draws at random, so a word may come twice; every word shown is one typed.
    for (int i = 0; i < 3; ++i) {
        const std::string shown = game->lblMainTitle.lock()->text().value_or("");
        EXPECT_TRUE(shown == "Dragon" || shown == "🇯🇵 Sushi") << shown;
        // Each pass tilts once, returns to zero and waits two seconds before the next word is
        // read.
        h.tilt(1);
        h.tilt(0);
        h.advance(2);
    }
    // The clock runs out and the results come.
    h.advance(60);
    EXPECT_TRUE(std::dynamic_pointer_cast<GameOverVC>(h.topScreen()));
}

TEST(CustomWordVC, CloseKeepsOnlyTheFilledRows) {
    Harness h;
    saveWords({"", "sun", ""});
    auto editor = openEditor(h);
    // Together with the reset below, this leaves the test without a strong reference, so expiry
    // shows that nothing else keeps the closed editor alive.
    std::weak_ptr<CustomWordVC> gone = editor;
    editor.reset();
    ASSERT_TRUE(h.tap("Close"));
    h.advance(0.35);
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.topScreen()));
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"sun"}));
    h.advance(1);
    EXPECT_TRUE(gone.expired());
    // Only empty rows: the stored list is empty.
    ASSERT_TRUE(h.tap("✏️ Make your own words"));
    // The same 0.35 and 0.5 seconds that openEditor waits: the presentation, then the scroll to
    // the last row.
    h.advance(0.85);
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"sun"}));
    ASSERT_TRUE(h.tap("Clear"));
    h.advance(0.35);
    ASSERT_TRUE(h.tap("Yes"));
    h.advance(0.35);
    ASSERT_TRUE(h.tap("Close"));
    h.advance(0.35);
    EXPECT_TRUE(loadUserSavedWords().empty());
    // The key is still there with an empty list under it; closing does not remove it.
    EXPECT_TRUE(UserDefaults::standard().data(userSavedWordsKey));
}

TEST(CustomWordVC, WordsSurviveQuittingAndEmptyRowsAreGoneOnTheNextStart) {
    // Carries the saved file from the first run to the second, as each has its own harness.
    std::string file;
    {
        Harness h;
        auto editor = openEditor(h);
        focusRow(h, *editor, 0);
        h.type("Pizza");
        ASSERT_TRUE(tapAddAnotherWord(h, *editor));
        h.advance(0.5);
        // While the editor is open the empty row is stored as well, so its absence later is due to
        // quitting or starting again.
        ASSERT_EQ(storedWords(), (std::vector<std::string>{"Pizza", ""}));
        h.application()->terminate();
        // Writes the store out before the file is read back; otherwise the copy could lack the
        // last changes.
        ASSERT_TRUE(UserDefaults::standard().synchronize());
        std::ifstream in(UserDefaults::standardFilePath(), std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), {});
    }
    Harness again;
    {
        // The folder may not exist yet in the new harness, and opening the output file does not
        // create it.
        std::filesystem::create_directories(UserDefaults::standardFilePath().parent_path());
        std::ofstream out(UserDefaults::standardFilePath(), std::ios::binary | std::ios::trunc);
        out << file;
    }
    // Drops the store held in memory so the file just written is read. This has to come before
    // openEditor, which sets a value in the store.
    UserDefaults::resetStandard();
    auto editor = openEditor(again);
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"Pizza"}));
    EXPECT_EQ(rowCell(again, *editor, 0)->txtWord.lock()->text(), "Pizza");
}

TEST(CustomWordVC, NextStaysAboveTheOnScreenKeyboardAndReturnPutsItAway) {
    Harness h;
    saveWords({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    auto editor = openEditor(h);
    auto next = std::dynamic_pointer_cast<UIView>(h.viewWithText("Next"));
    ASSERT_TRUE(next);
    auto window = h.keyWindow();
    // Rectangles are converted to the window, because the button, the edited field and the
    // keyboard can only be compared in one coordinate system.
    const CGRect down = next->convertRect(next->bounds(), window.get());
    auto field = focusRow(h, *editor, 9);
    // Time for the keyboard and the button to finish moving; before that the positions are those
    // of a moment in between.
    h.advance(0.5);
    ASSERT_TRUE(UIKeyboard::isVisible());
    const CGRect keyboard = UIKeyboard::frame();
    ASSERT_GT(keyboard.height(), 0);
    const CGRect up = next->convertRect(next->bounds(), window.get());
    EXPECT_LE(up.maxY(), keyboard.minY());
    // Next stops 16 points above the keyboard, with half a point allowed for rounding.
    EXPECT_NEAR(keyboard.minY() - up.maxY(), 16, 0.5);
    // The edited row stays in sight above Next.
    const CGRect row = field->convertRect(field->bounds(), window.get());
    EXPECT_LE(row.maxY(), up.minY());
    h.type("\n");
    h.advance(0.5);
    EXPECT_FALSE(field->isFirstResponder());
    // Exact equality: the button returns to where it was before the keyboard came, with no offset
    // left over.
    EXPECT_EQ(next->convertRect(next->bounds(), window.get()), down);
}

TEST(CustomWordVC, WithAPhysicalKeyboardNextDoesNotMove) {
    Harness h;
    // Set before a field gets the focus, so no on-screen keyboard comes up and the button has
    // nothing to avoid.
    UIKeyboard::setPhysicalKeyboardAttached(true);
    auto editor = openEditor(h);
    auto next = std::dynamic_pointer_cast<UIView>(h.viewWithText("Next"));
    const CGRect before = next->frame();
    focusRow(h, *editor, 0);
    h.advance(0.5);
    EXPECT_EQ(next->frame(), before);
    h.type("Ok");
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"Ok"}));
}

TEST(CustomWordVC, ABadStoredListOpensWithWhatCanBeShownAndKeepsTheRest) {
    Harness h;
    // Of the five entries, one has a number for its word, one is a bare string and one has 20
    // characters where 14 are allowed. That leaves "Robot" and "Moon" as rows 0 and 1.
    const std::string bad =
        R"([{"word":"Robot"},{"word":42},"Ghost",{"word":"Supercalifragilistic"},{"word":"Moon"}])";
    const Value stored(Data(bad.begin(), bad.end()));
    UserDefaults::standard().set(stored, userSavedWordsKey);
    auto editor = openEditor(h);
    EXPECT_EQ(rowCount(*editor), 2);
    EXPECT_EQ(rowCell(h, *editor, 1)->txtWord.lock()->text(), "Moon");
    focusRow(h, *editor, 0);
    // An edit overwrites the stored list with the two usable rows, which is when the entries that
    // cannot be shown would be lost without a copy.
    h.type("s");
    EXPECT_EQ(storedWords(), (std::vector<std::string>{"Robots", "Moon"}));
    // The copy is the original value byte for byte, as the single element of an array, including
    // the entries that could be shown.
    EXPECT_EQ(UserDefaults::standard().array(userSavedWordsSetAsideKey), Array{stored});
    const auto& lines = h.consoleLines();
    // The console names the key once, although the list has been loaded several times and saved
    // since.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find(userSavedWordsSetAsideKey) != std::string::npos;
                            }),
              1);
}
