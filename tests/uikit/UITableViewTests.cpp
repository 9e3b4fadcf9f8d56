#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UINib.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

class WordCell : public UITableViewCell {
    ZB_OBJECT(WordCell)
public:
    std::weak_ptr<UILabel> lblWord;
    int reuses = 0;
    void prepareForReuse() override {
        UITableViewCell::prepareForReuse();
        ++reuses;
    }
};

ZB_REGISTER_CLASS(WordCell, UITableViewCell) {
    c.outlet("lblWord", &WordCell::lblWord);
}

namespace {

const char* const cellFile = R"({"objects": [
  {"class": "WordCell", "id": "cell", "properties": {"frame": [0, 0, 320, 60]},
   "outlets": {"lblWord": "word"},
   "subviews": [{"class": "UILabel", "id": "word", "properties": {"frame": [16, 10, 200, 40]}}]}]})";

class Words : public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<int> rows{3};
    std::map<int, CGFloat> heights;
    std::vector<IndexPath> selected;
    int cellsAsked = 0;
    bool withoutIndexPath = true;

    int numberOfSections(UITableView&) override { return static_cast<int>(rows.size()); }
    int numberOfRowsInSection(UITableView&, int section) override { return rows[section]; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, const IndexPath& path) override {
        ++cellsAsked;
        auto cell = withoutIndexPath ? table.dequeueReusableCell("WordCell")
                                     : table.dequeueReusableCell("WordCell", path);
        if (auto word = std::dynamic_pointer_cast<WordCell>(cell))
            word->lblWord.lock()->setText("word " + std::to_string(path.row()));
        return cell ? cell : std::make_shared<UITableViewCell>();
    }
    CGFloat heightForRowAt(UITableView&, const IndexPath& path) override {
        auto it = heights.find(path.row());
        return it == heights.end() ? -1 : it->second;
    }
    void didSelectRowAt(UITableView&, const IndexPath& path) override { selected.push_back(path); }
};

class UITableViewTests : public ::testing::Test {
protected:
    void SetUp() override {
        window->setHidden(false);
        window->addSubview(table);
        table->setDataSource(words);
        table->setDelegate(words);
    }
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
    auto plain = table->dequeueReusableCell("WordCell", IndexPath(0, 0));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(std::dynamic_pointer_cast<WordCell>(plain));
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(UITableViewTests, RegisteredCellsComeFromTheirFileAndRowsFollowTheirHeights) {
    registerCells();
    table->setRowHeight(150);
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
    EXPECT_EQ(first->lblWord.lock()->superview(), first->contentView());
    EXPECT_EQ(first->frame(), (CGRect{0, 0, 320, 150}));
    EXPECT_EQ(first->reuseIdentifier(), "WordCell");
}

TEST_F(UITableViewTests, ScrollingReusesCellsThatLeftTheView) {
    registerCells();
    words->rows = {20};
    words->withoutIndexPath = false;
    table->setRowHeight(60);
    window->layoutTree();
    EXPECT_EQ(table->visibleCells().size(), 5u);
    int made = words->cellsAsked;
    table->scrollToRow(IndexPath(19, 0), UITableView::ScrollPosition::bottom, true);
    EXPECT_EQ(table->contentOffset().y, 20 * 60 - 300);
    auto paths = table->indexPathsForVisibleRows();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), IndexPath(19, 0));
    EXPECT_LE(table->visibleCells().size(), 6u);
    EXPECT_GT(words->cellsAsked, made);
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
    EXPECT_EQ(table->contentOffset().y, -10);
    EXPECT_EQ(table->cellForRow(IndexPath(0, 0))->frame().origin.y, 0);
    table->scrollToRow(IndexPath(2, 0), UITableView::ScrollPosition::top, false);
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
    words->rows = {1, 2};
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRows(1), 2);
    std::weak_ptr<Words> watched = words;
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
    table->scrollToRow(IndexPath(10, 0), UITableView::ScrollPosition::top, false);
    window->layoutTree();
    window->touchBegan(1, {100, 150});
    window->touchEnded(1, {100, 150});
    ASSERT_EQ(words->selected.size(), 1u);
    EXPECT_EQ(words->selected[0], IndexPath(11, 0));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(11, 0));
}
