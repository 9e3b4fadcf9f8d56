/*
 * Runs a table view through its whole working life: dequeuing and reusing cells and headers, row
 * geometry, scrolling, taps, batched updates, selection and loading from interface files. Most
 * tests share a fixture in which one Words object is both data source and delegate; a test sets
 * its fields, lets window->layoutTree() tile the table, then reads frames, cells or recorded
 * selections. The data has to change before the table is told of it, because the table compares
 * its counts with the announced changes. Animations move on when the test advances the main run
 * loop, and captured console lines show whether the table complained.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewHeaderFooterView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UINib.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualMainLoop.h"

#include <gtest/gtest.h>

class WordCell : public UITableViewCell {
    ZB_OBJECT(WordCell)
public:
    std::weak_ptr<UILabel> lblWord;
    int reuses = 0;
    void prepareForReuse() override {
        UITableViewCell::prepareForReuse();
        // Tells a cell that came back from the queue from a fresh one, whose count is 0.
        ++reuses;
    }
};

ZB_REGISTER_CLASS(WordCell, UITableViewCell) {
    // The outlet name that the cell's interface file uses.
    c.outlet("lblWord", &WordCell::lblWord);
}

// A header from an interface file, with a button the screen wires.
class WordsHeader : public UITableViewHeaderFooterView {
    ZB_OBJECT(WordsHeader)
public:
    std::weak_ptr<UIButton> btnAdd;
};

ZB_REGISTER_CLASS(WordsHeader, UITableViewHeaderFooterView) {
    c.outlet("btnAdd", &WordsHeader::btnAdd);
}

// A row holding controls that take their own touches.
class ControlsCell : public UITableViewCell {
    ZB_OBJECT(ControlsCell)
public:
    // The switch covers x 200 to 251 and the field 16 to 166, which leaves the right end of a 320
    // point row free for taps on the row itself.
    ControlsCell() {
        toggle->setFrame({200, 10, 51, 31});
        field->setFrame({16, 5, 150, 40});
        contentView()->addSubview(toggle);
        contentView()->addSubview(field);
    }
    std::shared_ptr<UISwitch> toggle = std::make_shared<UISwitch>();
    std::shared_ptr<UITextField> field = std::make_shared<UITextField>();
};

ZB_REGISTER_CLASS(ControlsCell, UITableViewCell) {}

namespace {

// The cell is the top object of the file and carries its own outlets, so lblWord is connected
// without a separate owner.
const char* const cellFile = R"({"objects": [
  {"class": "WordCell", "id": "cell", "properties": {"frame": [0, 0, 320, 60]},
   "outlets": {"lblWord": "word"},
   "subviews": [{"class": "UILabel", "id": "word", "properties": {"frame": [16, 10, 200, 40]}}]}]})";

// Answers the table from plain fields that the tests set. A height of -1 leaves the choice to the
// table, which then uses its own row height, estimate or default.
class Words : public UITableViewDataSource, public UITableViewDelegate {
public:
    // One entry per section, holding its number of rows.
    std::vector<int> rows{3};
    std::map<int, CGFloat> heights;
    std::vector<IndexPath> selected;
    int cellsAsked = 0;
    // Chooses the dequeue call. The one without a path may return null, the one with a path always
    // gives a cell, as the first test shows.
    bool withoutIndexPath = true;
    bool titled = false;
    CGFloat estimatedFirst = -1;
    std::string headerIdentifier;
    CGFloat headerHeight = -1;

    int numberOfSections(UITableView&) override { return static_cast<int>(rows.size()); }
    int numberOfRowsInSection(UITableView&, int section) override { return rows[section]; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, const IndexPath& path) override {
        ++cellsAsked;
        auto cell = withoutIndexPath ? table.dequeueReusableCell("WordCell")
                                     : table.dequeueReusableCell("WordCell", path);
        if (auto word = std::dynamic_pointer_cast<WordCell>(cell))
            word->lblWord.lock()->setText("word " + std::to_string(path.row()));
        // Lets tests that register no cell still lay out a table, since the table needs a cell for
        // the row.
        return cell ? cell : std::make_shared<UITableViewCell>();
    }
    CGFloat heightForRowAt(UITableView&, const IndexPath& path) override {
        // Looked up by row number alone, so a height set here applies to that row in every
        // section.
        auto it = heights.find(path.row());
        return it == heights.end() ? -1 : it->second;
    }
    CGFloat estimatedHeightForRowAt(UITableView&, const IndexPath& path) override {
        return path.row() == 0 ? estimatedFirst : -1;
    }
    std::optional<std::string> titleForHeaderInSection(UITableView&, int section) override {
        return titled ? std::optional<std::string>("Section " + std::to_string(section)) : std::nullopt;
    }
    std::shared_ptr<UIView> viewForHeaderInSection(UITableView& table, int) override {
        return headerIdentifier.empty() ? nullptr : table.dequeueReusableHeaderFooterView(headerIdentifier);
    }
    CGFloat heightForHeaderInSection(UITableView&, int) override { return headerHeight; }
    void didSelectRowAt(UITableView&, const IndexPath& path) override { selected.push_back(path); }
};

class UITableViewTests : public ::testing::Test {
protected:
    // The table does not keep words alive; the fixture's pointer does.
    void SetUp() override {
        window->setHidden(false);
        window->addSubview(table);
        table->setDataSource(words);
        table->setDelegate(words);
    }
    // Declared before the window and table, so it exists when they are made and is destroyed after
    // them.
    testsupport::ManualMainLoop loop;
    // Left out of SetUp because some tests need an unregistered identifier or cells of another
    // kind.
    void registerCells() { table->registerNib(UINib::fromText(cellFile, "WordCell.json"), "WordCell"); }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
    std::shared_ptr<UITableView> table =
        std::make_shared<UITableView>(CGRect{0, 0, 320, 300}, UITableView::Style::plain);
    std::shared_ptr<Words> words = std::make_shared<Words>();
    testsupport::ConsoleCapture console;
    std::vector<std::string>& lines = console.lines;
};

} // namespace

TEST_F(UITableViewTests, DequeuingWithoutARegistrationGivesNothingOrAPlainCell) {
    EXPECT_EQ(table->dequeueReusableCell("WordCell"), nullptr);
    EXPECT_TRUE(lines.empty());
    // Given a path, the table must produce something: a plain cell, with a console line about the
    // missing registration.
    auto plain = table->dequeueReusableCell("WordCell", IndexPath(0, 0));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(std::dynamic_pointer_cast<WordCell>(plain));
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(UITableViewTests, RegisteredCellsComeFromTheirFileAndRowsFollowTheirHeights) {
    registerCells();
    table->setRowHeight(150);
    // Row 1 has its own height and the others take 150, so the rows start at 0, 150 and 230 and
    // the content ends at 380.
    words->heights[1] = 80;
    window->layoutTree();
    ASSERT_EQ(table->numberOfRows(0), 3);
    EXPECT_EQ(table->rectForRow(IndexPath(0, 0)), (CGRect{0, 0, 320, 150}));
    EXPECT_EQ(table->rectForRow(IndexPath(1, 0)), (CGRect{0, 150, 320, 80}));
    EXPECT_EQ(table->rectForRow(IndexPath(2, 0)), (CGRect{0, 230, 320, 150}));
    EXPECT_EQ(table->contentSize(), (CGSize{320, 380}));
    auto visible = table->visibleCells();
    ASSERT_EQ(visible.size(), 3u); // the third row starts inside the 300 points in view
    auto first = std::dynamic_pointer_cast<WordCell>(table->cellForRow(IndexPath(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lblWord.lock()->text(), "word 0");
    // The file puts the label directly under the cell, but loading moves it into the content view.
    EXPECT_EQ(first->lblWord.lock()->superview(), first->contentView());
    // The row decides the height: the 60 in the file gives way to 150.
    EXPECT_EQ(first->frame(), (CGRect{0, 0, 320, 150}));
    EXPECT_EQ(first->reuseIdentifier(), "WordCell");
}

TEST_F(UITableViewTests, ScrollingReusesCellsThatLeftTheView) {
    registerCells();
    words->rows = {20};
    words->withoutIndexPath = false;
    table->setRowHeight(60);
    window->layoutTree();
    // 300 points of view over rows of 60 show exactly five. After the scroll a sixth is allowed
    // for.
    EXPECT_EQ(table->visibleCells().size(), 5u);
    int made = words->cellsAsked;
    table->scrollToRow(IndexPath(19, 0), UITableView::ScrollPosition::bottom, true);
    RunLoop::main().advance(1); // the content glides there on the clock
    // The last row ends at 20 x 60 = 1200, so showing it at the bottom of a 300 point view gives
    // 900.
    EXPECT_EQ(table->contentOffset().y, 20 * 60 - 300);
    auto paths = table->indexPathsForVisibleRows();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), IndexPath(19, 0));
    EXPECT_LE(table->visibleCells().size(), 6u);
    EXPECT_GT(words->cellsAsked, made);
    // Cells asked for again could all be new ones, so the reuse counts are what prove that the
    // queue was used.
    int reused = 0;
    for (const auto& cell : table->visibleCells())
        reused += std::static_pointer_cast<WordCell>(cell)->reuses;
    EXPECT_GT(reused, 0);
    EXPECT_TRUE(lines.empty());
}

TEST_F(UITableViewTests, ContentInsetShiftsTheRestingOffsetAndScrollToTopHonoursIt) {
    registerCells();
    words->rows = {10};
    table->setRowHeight(150);
    table->setContentInset({10, 0, 0, 0});
    window->layoutTree();
    // The inset moves the resting offset to -10 while row 0 keeps its place at 0 in the content.
    EXPECT_EQ(table->contentOffset().y, -10);
    EXPECT_EQ(table->cellForRow(IndexPath(0, 0))->frame().origin.y, 0);
    table->scrollToRow(IndexPath(2, 0), UITableView::ScrollPosition::top, false);
    // Row 2 starts at 300 and has to stop below the inset, hence 290.
    EXPECT_EQ(table->contentOffset().y, 300 - 10);
    table->scrollBy(0, -10000);
    EXPECT_EQ(table->contentOffset().y, -10);
}

TEST_F(UITableViewTests, ATapSelectsTheRowAndADragDoesNot) {
    registerCells();
    table->setRowHeight(100);
    window->layoutTree();
    window->touchBegan(1, {100, 150});
    window->touchEnded(1, {100, 150});
    ASSERT_EQ(words->selected.size(), 1u);
    EXPECT_EQ(words->selected[0], IndexPath(1, 0));
    // The content is 3 x 100 points, exactly the height of the view. The finger's 100 points still
    // make this a drag, so no row is selected even though nothing moves.
    window->touchBegan(1, {100, 250});
    window->touchMoved(1, {100, 200});
    window->touchMoved(1, {100, 150});
    window->touchEnded(1, {100, 150});
    EXPECT_EQ(words->selected.size(), 1u);
    EXPECT_EQ(table->contentOffset().y, 0); // 300 rows of content in 300 points: nothing to scroll
}

TEST_F(UITableViewTests, ReloadAsksAgainAndTheDataSourceIsWeak) {
    registerCells();
    window->layoutTree();
    // The table keeps its old counts until reloadData() asks for them.
    words->rows = {1, 2};
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRows(1), 2);
    std::weak_ptr<Words> watched = words;
    // This was the last owner. The reload that follows must find no data source and end up empty,
    // not keep the former rows.
    words.reset();
    EXPECT_TRUE(watched.expired());
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

TEST_F(UITableViewTests, ALaidOutTableStaysIdle) {
    registerCells();
    words->rows = {20};
    window->layoutTree();
    window->layoutTree();
    // Clears the redraw mark after two passes have settled the layout. A third pass with nothing
    // changed must neither set it again nor ask for a cell.
    UIView::markScreenDrawn();
    int asked = words->cellsAsked;
    window->layoutTree();
    EXPECT_FALSE(UIView::screenNeedsRedraw());
    EXPECT_EQ(words->cellsAsked, asked);
}

TEST_F(UITableViewTests, ATapAfterScrollingSelectsTheRowUnderTheFinger) {
    registerCells();
    words->rows = {20};
    table->setRowHeight(100);
    window->layoutTree();
    // The offset becomes 1000, so a touch at 150 in the window lands at 1150 in the content,
    // inside row 11.
    table->scrollToRow(IndexPath(10, 0), UITableView::ScrollPosition::top, false);
    window->layoutTree();
    window->touchBegan(1, {100, 150});
    window->touchEnded(1, {100, 150});
    ASSERT_EQ(words->selected.size(), 1u);
    EXPECT_EQ(words->selected[0], IndexPath(11, 0));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(11, 0));
}

namespace {

const char* const headerFile = R"({"objects": [
  {"class": "WordsHeader", "id": "header", "properties": {"frame": [0, 0, 320, 80]},
   "outlets": {"btnAdd": "add"},
   "subviews": [{"class": "UIButton", "id": "add", "properties": {"frame": [16, 20, 200, 40]}}]}]})";

TEST_F(UITableViewTests, HeadersComeFromInterfaceFilesAndAreReusedWhenTheyComeBack) {
    registerCells();
    words->rows = {10, 10};
    words->headerIdentifier = "WordsHeader";
    words->headerHeight = 80;
    table->setRowHeight(60);
    table->registerHeaderFooterNib(UINib::fromText(headerFile, "WordsHeader.json"), "WordsHeader");
    window->layoutTree();
    auto header = std::dynamic_pointer_cast<WordsHeader>(table->headerView(0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame(), (CGRect{0, 0, 320, 80}));
    ASSERT_TRUE(header->btnAdd.lock());
    EXPECT_EQ(header->btnAdd.lock()->superview(), header->contentView());
    EXPECT_EQ(table->rectForRow(IndexPath(0, 0)).minY(), 80);
    // Section 0 takes 80 for its header and 10 x 60 for its rows, so the next header starts at
    // 680.
    EXPECT_EQ(table->rectForHeader(1).minY(), 80 + 600);
    // Scrolled past, the header goes back to the queue and comes out again for the next section.
    table->scrollToRow(IndexPath(5, 1), UITableView::ScrollPosition::top, false);
    // Row 5 of section 1 starts at 1060, well past the end of section 0 at 680, so not even a
    // pinned header of section 0 remains.
    EXPECT_FALSE(table->headerView(0));
    // That row ends at 820, giving an offset of 520, and the second header at 680 is in view.
    // Comparing pointers shows that it is the same view handed out again.
    table->scrollToRow(IndexPath(0, 1), UITableView::ScrollPosition::bottom, false);
    EXPECT_EQ(table->headerView(1), header);
    EXPECT_TRUE(lines.empty());
}

TEST_F(UITableViewTests, PlainHeadersStayPinnedUntilTheNextSectionPushesThem) {
    registerCells();
    words->rows = {10, 10};
    words->titled = true;
    table->setRowHeight(50);
    window->layoutTree();
    ASSERT_TRUE(table->headerView(0));
    // The delegate answers -1 for the height, so a titled header gets the table's default.
    EXPECT_EQ(table->rectForHeader(0).height(), 28);
    table->scrollBy(0, 200);
    EXPECT_EQ(table->headerView(0)->frame().minY(), 200);
    // The first section ends at 28 + 500: its header leaves with the last row.
    table->scrollBy(0, 528 - 200 - 10);
    // At offset 518 a pinned header would reach down to 546. It is held inside its section instead
    // and covers 500 to 528.
    EXPECT_EQ(table->headerView(0)->frame().maxY(), 528);
    EXPECT_EQ(table->headerView(1)->frame().minY(), 528);
    // Under a navigation bar, a header pins below the bar, and rows scroll into view below it.
    table->setBarContentInset({64, 0, 0, 0});
    // The scroll stops at -64 because of the bar, so the next one ends at 36 and the header pins
    // at 100.
    table->scrollBy(0, -1000);
    table->scrollBy(0, 100);
    EXPECT_EQ(table->headerView(0)->frame().minY(), table->contentOffset().y + 64);
    table->scrollToRow(IndexPath(0, 1), UITableView::ScrollPosition::top, false);
    EXPECT_EQ(table->contentOffset().y, table->rectForRow(IndexPath(0, 1)).minY() - 64);
    // Without the bar the top is at 0 again, which the grouped check below relies on.
    table->setBarContentInset({});
    // Grouped headers scroll with their rows.
    table->setStyle(UITableView::Style::grouped);
    window->layoutTree();
    table->scrollBy(0, -1000);
    table->scrollBy(0, 20);
    ASSERT_TRUE(table->headerView(0));
    // The offset is 20, and a pinned header would have followed it.
    EXPECT_EQ(table->headerView(0)->frame().minY(), 0);
}

TEST_F(UITableViewTests, AutomaticHeightsStandAtTheirEstimates) {
    registerCells();
    table->setRowHeight(UITableView::automaticDimension);
    table->setEstimatedRowHeight(60);
    words->estimatedFirst = 90;
    window->layoutTree();
    // The delegate's estimate of 90 wins for row 0. For the other rows it answers -1, and the
    // table's 60 applies.
    EXPECT_EQ(table->rectForRow(IndexPath(0, 0)).height(), 90);
    EXPECT_EQ(table->rectForRow(IndexPath(1, 0)).height(), 60);
    // A header view without a height of its own stands at the estimated header height.
    words->headerIdentifier = "Header";
    table->registerHeaderFooterClass("UITableViewHeaderFooterView", "Header");
    table->setEstimatedSectionHeaderHeight(33);
    // The headers are asked for again here; without the reload the table would still have none.
    table->reloadData();
    EXPECT_EQ(table->rectForHeader(0).height(), 33);
    EXPECT_EQ(table->rectForRow(IndexPath(0, 0)).minY(), 33);
}

TEST_F(UITableViewTests, StandardCellsOfAutomaticHeightMeasureTheirWrappedText) {
    // Rows 0 and 2 have a short detail and row 1 a long one, so the same cell style can be
    // compared at two heights.
    class Notes : public UITableViewDataSource {
    public:
        int numberOfRowsInSection(UITableView&, int) override { return 3; }
        std::shared_ptr<UITableViewCell> cellForRowAt(UITableView&, const IndexPath& path) override {
            auto cell = std::make_shared<UITableViewCell>(UITableViewCell::Style::subtitle, "note");
            cell->textLabel()->setText("Note");
            // Zero means no limit on lines; with a limit of one the long text could not make its
            // row taller.
            cell->detailTextLabel()->setNumberOfLines(0);
            cell->detailTextLabel()->setText(
                path.row() == 1 ? std::string(40, 'W') + " " + std::string(40, 'W') : "Short");
            return cell;
        }
    };
    auto notes = std::make_shared<Notes>();
    // Replaces only the data source. Words remains the delegate, and its -1 leaves the heights
    // automatic.
    table->setDataSource(notes);
    table->setRowHeight(UITableView::automaticDimension);
    window->layoutTree();
    const CGFloat first = table->rectForRow(IndexPath(0, 0)).height();
    const CGFloat second = table->rectForRow(IndexPath(1, 0)).height();
    EXPECT_GE(first, 44);
    EXPECT_GT(second, first + 10); // the long detail wraps onto more lines
    // The following row must start where the measured heights end, not where an estimate would put
    // it.
    EXPECT_EQ(table->rectForRow(IndexPath(2, 0)).minY(), first + second);
    EXPECT_EQ(table->cellForRow(IndexPath(1, 0))->frame().height(), second);
}

TEST_F(UITableViewTests, InsertedAndDeletedRowsKeepTheCellsThatStayAndSlideThem) {
    registerCells();
    words->rows = {4};
    table->setRowHeight(50);
    window->layoutTree();
    auto second = table->cellForRow(IndexPath(1, 0));
    table->selectRow(IndexPath(2, 0), false, UITableView::ScrollPosition::none);
    // The counts must agree when the insertion is announced: 4 rows and 2 new ones make 6.
    words->rows = {6};
    // Both paths are positions in the finished list. The new rows take 0 and 2, the old ones 1, 3,
    // 4 and 5, so the selection moves from row 2 to row 4.
    table->insertRows({IndexPath(0, 0), IndexPath(2, 0)}, UITableView::RowAnimation::automatic);
    EXPECT_EQ(table->numberOfRows(0), 6);
    // The old second row is now the fourth: both inserted rows come before it.
    EXPECT_EQ(table->cellForRow(IndexPath(3, 0)), second);
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(4, 0));
    EXPECT_EQ(second->frame().minY(), 150);
    // frame() already holds the final place, while presentationFrame() gives what is on screen
    // during the slide.
    EXPECT_EQ(second->presentationFrame().minY(), 50); // it slides there on the clock
    RunLoop::main().advance(UITableView::updateAnimationDuration / 2);
    EXPECT_GT(second->presentationFrame().minY(), 50);
    EXPECT_LT(second->presentationFrame().minY(), 150);
    // One and a half durations in all, so the slide is over.
    RunLoop::main().advance(UITableView::updateAnimationDuration);
    EXPECT_EQ(second->presentationFrame().minY(), 150);
    words->rows = {5};
    // One row above it is gone, so the cell moves from row 3 to row 2, at 2 x 50 = 100, and the
    // selection from 4 to 3.
    table->deleteRows({IndexPath(0, 0)}, UITableView::RowAnimation::none);
    EXPECT_EQ(table->cellForRow(IndexPath(2, 0)), second);
    EXPECT_EQ(second->frame().minY(), 100);
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(3, 0));
    EXPECT_EQ(table->contentSize().height, 250);
    EXPECT_TRUE(lines.empty());
    // Counts that do not add up: one console line, and everything is asked again.
    words->rows = {9};
    // 5 rows less 1 should be 4, but the data source now says 9.
    table->deleteRows({IndexPath(0, 0)}, UITableView::RowAnimation::fade);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("invalid update"), std::string::npos);
    EXPECT_EQ(table->numberOfRows(0), 9);
}

TEST_F(UITableViewTests, UpdatesBetweenBeginAndEndLandTogether) {
    registerCells();
    words->rows = {3};
    table->setRowHeight(50);
    window->layoutTree();
    table->beginUpdates();
    // One row goes and one comes, so the count stays 3. Handled one at a time, the deletion alone
    // would expect 2 rows and be refused, which is why the two must form one batch.
    words->rows = {3};
    table->deleteRows({IndexPath(0, 0)}, UITableView::RowAnimation::none);
    table->insertRows({IndexPath(2, 0)}, UITableView::RowAnimation::none);
    EXPECT_EQ(table->numberOfRows(0), 3); // nothing yet
    table->endUpdates();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(table->numberOfRows(0), 3);
    // With no changes, the heights are asked again.
    words->heights[0] = 120;
    table->beginUpdates();
    table->endUpdates();
    // Row 0 grew to 120 without a reload or any announced row change.
    EXPECT_EQ(table->rectForRow(IndexPath(1, 0)).minY(), 120);
}

TEST_F(UITableViewTests, ScrollingToARowBringsItJustIntoView) {
    registerCells();
    words->rows = {20};
    table->setRowHeight(60);
    window->layoutTree();
    table->scrollToRow(IndexPath(2, 0), UITableView::ScrollPosition::none, false);
    EXPECT_EQ(table->contentOffset().y, 0); // already in view
    table->scrollToRow(IndexPath(9, 0), UITableView::ScrollPosition::none, false);
    // Row 9 lies below the view and ends at 600, so the table scrolls just far enough to show its
    // lower edge.
    EXPECT_EQ(table->contentOffset().y, 600 - 300);
    ASSERT_TRUE(table->cellForRow(IndexPath(9, 0)));
    table->scrollToRow(IndexPath(1, 0), UITableView::ScrollPosition::none, false);
    // Row 1 lies above the view now, so its upper edge at 60 becomes the offset.
    EXPECT_EQ(table->contentOffset().y, 60);
    table->scrollToRow(IndexPath(19, 0), UITableView::ScrollPosition::middle, false);
    // Centring row 19 would need an offset of 1020, but the content ends at 1200 and the largest
    // offset is 900.
    EXPECT_EQ(table->contentOffset().y, table->maximumContentOffset().y);
}

// Supplies rows of ControlsCell and records selections, so a tap taken by a control can be told
// from one taken by the row.
class ControlRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    int numberOfRowsInSection(UITableView&, int) override { return 3; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, const IndexPath& path) override {
        return table.dequeueReusableCell("ControlsCell", path);
    }
    void didSelectRowAt(UITableView&, const IndexPath& path) override { selected.push_back(path); }
    std::vector<IndexPath> selected;
};

TEST_F(UITableViewTests, ControlsInCellsTakeTheirOwnTouches) {
    auto rows = std::make_shared<ControlRows>();
    table->registerClass("ControlsCell", "ControlsCell");
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->setRowHeight(50);
    window->layoutTree();
    auto cell = std::dynamic_pointer_cast<ControlsCell>(table->cellForRow(IndexPath(1, 0)));
    ASSERT_TRUE(cell);
    // Converting to nullptr gives window coordinates, which the touch calls expect.
    const CGPoint onSwitch = cell->toggle->convertPoint({25, 15}, nullptr);
    window->touchBegan(1, onSwitch);
    window->touchEnded(1, onSwitch);
    EXPECT_TRUE(cell->toggle->isOn());
    EXPECT_TRUE(rows->selected.empty());
    EXPECT_FALSE(cell->isSelected());
    const CGPoint onField = cell->field->convertPoint({20, 20}, nullptr);
    window->touchBegan(1, onField);
    window->touchEnded(1, onField);
    EXPECT_TRUE(cell->field->isFirstResponder());
    EXPECT_TRUE(rows->selected.empty());
    // Beside the controls, the row takes the tap.
    window->touchBegan(1, {300, 75});
    window->touchEnded(1, {300, 75});
    EXPECT_EQ(rows->selected, std::vector<IndexPath>{IndexPath(1, 0)});
}

TEST_F(UITableViewTests, AReusedStandardCellFitsItsNewDetail) {
    // Even rows have a long detail and odd rows a short one, so a cell that comes back may have to
    // grow its label.
    class Details : public UITableViewDataSource {
    public:
        int numberOfRowsInSection(UITableView&, int) override { return 40; }
        std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, const IndexPath& path) override {
            auto cell = table.dequeueReusableCell("row");
            if (!cell)
                cell = std::make_shared<UITableViewCell>(UITableViewCell::Style::value1, "row");
            cell->textLabel()->setText("Word");
            cell->detailTextLabel()->setText(path.row() % 2 ? "On" : "Correct answers");
            return cell;
        }
    };
    auto details = std::make_shared<Details>();
    table->setDataSource(details);
    window->layoutTree();
    // Moves on by 11 rows of 44 points: rows 0 to 6 leave, and rows 11 to 17 are filled from the
    // queue.
    table->scrollBy(0, 44 * 11);
    window->layoutTree();
    for (const auto& path : table->indexPathsForVisibleRows()) {
        auto detail = table->cellForRow(path)->detailTextLabel();
        // A label still sized for "On" would be narrower than its new text needs.
        EXPECT_GE(detail->frame().width(), detail->sizeThatFits({1000, 100}).width) << path.row();
    }
}

TEST_F(UITableViewTests, ADeselectedCellsHighlightFadesOnTheClock) {
    registerCells();
    window->layoutTree();
    table->selectRow(IndexPath(0, 0), false, UITableView::ScrollPosition::none);
    auto cell = table->cellForRow(IndexPath(0, 0));
    auto highlight = cell->selectedBackgroundView();
    EXPECT_EQ(highlight->superview(), cell);
    EXPECT_FALSE(highlight->isHidden());
    table->deselectRow(IndexPath(0, 0), true);
    // The selection ends at once; only the highlight takes time to go.
    EXPECT_FALSE(cell->isSelected());
    RunLoop::main().advance(UITableViewCell::deselectFadeDuration / 2);
    EXPECT_GT(highlight->presentationAlpha(), 0.05);
    EXPECT_LT(highlight->presentationAlpha(), 0.95);
    // Past the end of the fade, where the highlight is hidden and not just transparent.
    RunLoop::main().advance(UITableViewCell::deselectFadeDuration);
    EXPECT_TRUE(highlight->isHidden());
    // Selected without animation, a cell shows its highlight at once; a reused one shows none.
    table->selectRow(IndexPath(1, 0), false, UITableView::ScrollPosition::none);
    EXPECT_EQ(table->cellForRow(IndexPath(1, 0))->selectedBackgroundView()->presentationAlpha(), 1);
    // Called directly, so the cell keeps its row and can still be looked up to see its highlight
    // gone.
    table->cellForRow(IndexPath(1, 0))->prepareForReuse();
    EXPECT_TRUE(table->cellForRow(IndexPath(1, 0))->selectedBackgroundView()->isHidden());
}

} // namespace

namespace {

// Loads a table and a cell from one file with no owner and checks that words such as
// "insetGrouped" become the matching enum values and numbers reach their properties.
TEST(UITableViewFiles, InterfaceFilesGiveTheStyleSeparatorsAndAccessories) {
    const char* const file = R"({"objects": [
      {"class": "UITableView", "properties": {"frame": [0, 0, 320, 400], "style": "insetGrouped",
        "separatorStyle": "none", "separatorInset": [0, 40, 0, 0], "sectionHeaderHeight": 30,
        "estimatedSectionHeaderHeight": 20}},
      {"class": "UITableViewCell", "properties": {"accessoryType": "disclosureIndicator",
        "selectionStyle": "none", "reuseIdentifier": "row"}}]})";
    testsupport::ConsoleCapture console;
    auto objects = UINib::fromText(file, "Table.json")->instantiate(nullptr);
    // The objects come back in the order of the file, which the two casts below depend on.
    ASSERT_TRUE(objects && objects->size() == 2);
    auto table = std::dynamic_pointer_cast<UITableView>((*objects)[0]);
    auto cell = std::dynamic_pointer_cast<UITableViewCell>((*objects)[1]);
    ASSERT_TRUE(table && cell);
    EXPECT_EQ(table->style(), UITableView::Style::insetGrouped);
    EXPECT_EQ(table->separatorStyle(), UITableView::SeparatorStyle::none);
    // Insets are listed top first, then left, so the 40 in second place is the left one.
    EXPECT_EQ(table->separatorInset().left, 40);
    EXPECT_EQ(table->sectionHeaderHeight(), 30);
    EXPECT_EQ(table->estimatedSectionHeaderHeight(), 20);
    EXPECT_EQ(cell->accessoryType(), UITableViewCell::AccessoryType::disclosureIndicator);
    EXPECT_EQ(cell->selectionStyle(), UITableViewCell::SelectionStyle::none);
    EXPECT_EQ(cell->reuseIdentifier(), "row");
    EXPECT_TRUE(console.lines.empty());
}

} // namespace
