/*
 * Exercises a grid with a flow layout: placing items and headers, caching the delegate's answers,
 * reusing cells, selecting by touch and reading layout settings from interface files. One object
 * serves as data source and delegate; it supplies sizes and counts how often it is asked. The
 * fixture registers the cell and header nibs before attaching that object, and layoutTree on the
 * window then triggers the questions and creates the cells. Tests change the object's fields
 * between layout passes to see what is asked again.
 */
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UINib.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

class TileCell : public UICollectionViewCell {
    ZB_OBJECT(TileCell)
public:
    // Weak because the label belongs to the cell's view tree; users must lock it before use.
    std::weak_ptr<UILabel> lblName;
};

ZB_REGISTER_CLASS(TileCell, UICollectionViewCell) {
    // This name has to match the key under "outlets" in the nib text, which is how the label with
    // id "name" gets connected.
    c.outlet("lblName", &TileCell::lblName);
}

class GridHeader : public UICollectionReusableView {
    ZB_OBJECT(GridHeader)
};

ZB_REGISTER_CLASS(GridHeader, UICollectionReusableView) {}

namespace {

class Tiles : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    int items = 5;
    CGSize itemSize{150, 100};
    CGFloat headerHeight = 40;
    // Counters for telling a fresh layout from a cached one; they are never reset within a test.
    int sizeQuestions = 0, headerQuestions = 0, insetQuestions = 0;
    std::vector<IndexPath> selected;

    int numberOfItemsInSection(UICollectionView&, int) override { return items; }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view,
                                                        const IndexPath& path) override {
        auto cell = view.dequeueReusableCell("TileCell", path);
        // The text is set only when the registered class came back, since dequeuing can also give
        // a plain cell that has no label.
        if (auto tile = std::dynamic_pointer_cast<TileCell>(cell))
            tile->lblName.lock()->setText("tile " + std::to_string(path.item()));
        return cell;
    }
    std::shared_ptr<UICollectionReusableView>
    viewForSupplementaryElementOfKind(UICollectionView& view, const std::string& kind,
                                      const IndexPath& path) override {
        return view.dequeueReusableSupplementaryView(kind, "GridHeader", path);
    }
    std::optional<CGSize> sizeForItemAt(UICollectionView&, UICollectionViewLayout&,
                                        const IndexPath&) override {
        ++sizeQuestions;
        return itemSize;
    }
    std::optional<UIEdgeInsets> insetForSectionAt(UICollectionView&, UICollectionViewLayout&, int) override {
        ++insetQuestions;
        return UIEdgeInsets{10, 20, 10, 20};
    }
    std::optional<CGFloat> minimumLineSpacingForSectionAt(UICollectionView&, UICollectionViewLayout&,
                                                          int) override {
        return 12;
    }
    std::optional<CGSize> referenceSizeForHeaderInSection(UICollectionView& view, UICollectionViewLayout&,
                                                          int) override {
        ++headerQuestions;
        // The width follows the grid, so only the height is for tests to vary. A height of 0
        // leaves the section without a header view.
        return CGSize{view.bounds().size.width, headerHeight};
    }
    void didSelectItemAt(UICollectionView&, const IndexPath& path) override { selected.push_back(path); }
};

class UICollectionViewTests : public ::testing::Test {
protected:
    void SetUp() override {
        window->setHidden(false);
        window->addSubview(grid);
        // The class names in these nib texts are resolved through the registrations above, and the
        // last argument is the identifier that cells are later dequeued by.
        grid->registerNib(
            UINib::fromText(R"({"objects": [{"class": "TileCell", "outlets": {"lblName": "name"},
            "subviews": [{"class": "UILabel", "id": "name"}]}]})",
                            "TileCell.json"),
            "TileCell");
        grid->registerNib(UINib::fromText(R"({"objects": [{"class": "GridHeader"}]})", "GridHeader.json"),
                          UICollectionView::elementKindSectionHeader, "GridHeader");
        grid->setDataSource(tiles);
        grid->setDelegate(tiles);
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRect{0, 0, 360, 800});
    std::shared_ptr<UICollectionView> grid =
        std::make_shared<UICollectionView>(CGRect{0, 0, 360, 600}, nullptr);
    std::shared_ptr<Tiles> tiles = std::make_shared<Tiles>();
    testsupport::ConsoleCapture console;
    // A reference into console, so it must stay declared after it: members are initialised in
    // declaration order.
    std::vector<std::string>& lines = console.lines;
};

} // namespace

TEST_F(UICollectionViewTests, TheFlowLayoutFillsLinesUnderTheHeader) {
    window->layoutTree();
    auto header = std::dynamic_pointer_cast<GridHeader>(
        grid->supplementaryView(UICollectionView::elementKindSectionHeader, IndexPath(0, 0)));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame(), (CGRect{0, 0, 360, 40}));
    // Two 150-point items fit in 360 - 2 x 20; the third starts the next line 12 points lower.
    auto first = std::dynamic_pointer_cast<TileCell>(grid->cellForItem(IndexPath(0, 0)));
    ASSERT_TRUE(first);
    // The header's 40 points plus the top inset of 10 give y = 50. The line is 320 wide and two
    // items take 300, so the remaining 20 go between them and the second starts at 20 + 150 + 20 =
    // 190.
    EXPECT_EQ(first->frame(), (CGRect{20, 50, 150, 100}));
    EXPECT_EQ(grid->cellForItem(IndexPath(1, 0))->frame(), (CGRect{190, 50, 150, 100}));
    EXPECT_EQ(grid->cellForItem(IndexPath(2, 0))->frame(), (CGRect{20, 162, 150, 100}));
    // Each line is 100 high with 12 between lines, so the lines start at 50, 162 and 274. Five
    // items need three lines, which makes the content 384 high with both insets.
    EXPECT_EQ(grid->cellForItem(IndexPath(4, 0))->frame().origin.y, 274);
    EXPECT_EQ(grid->contentSize(), (CGSize{360, 40 + 10 + 3 * 100 + 2 * 12 + 10}));
    EXPECT_EQ(first->lblName.lock()->text(), "tile 0");
    EXPECT_EQ(grid->visibleCells().size(), 5u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(UICollectionViewTests, TheDelegateIsAskedAgainAfterInvalidateLayout) {
    window->layoutTree();
    // One size question for each of the five items and one header question for the single section.
    EXPECT_EQ(tiles->sizeQuestions, 5);
    EXPECT_EQ(tiles->headerQuestions, 1);
    window->layoutTree();
    EXPECT_EQ(tiles->sizeQuestions, 5); // nothing changed: nothing asked
    tiles->itemSize = {100, 100};
    tiles->headerHeight = 0;
    // New values in the delegate go unnoticed by themselves; this call discards the stored
    // answers, and the next layout pass asks for them again.
    grid->collectionViewLayout()->invalidateLayout();
    window->layoutTree();
    EXPECT_EQ(tiles->sizeQuestions, 10);
    EXPECT_EQ(tiles->headerQuestions, 2);
    // Three 100-point items take 300 of the 320 available. With no header the first line starts at
    // the top inset, so y is 10.
    EXPECT_EQ(grid->cellForItem(IndexPath(2, 0))->frame().origin.y, 10); // three to a line now
    EXPECT_FALSE(grid->supplementaryView(UICollectionView::elementKindSectionHeader, IndexPath(0, 0)));
}

TEST_F(UICollectionViewTests, ReloadAsksTheDataSourceAgainAndReusesCells) {
    window->layoutTree();
    // Holding on to the old cells keeps them alive, so a match found later is the same cell and
    // not a new one at a recycled address.
    auto before = grid->visibleCells();
    tiles->items = 2;
    grid->reloadData();
    // The new cells are expected after the layout pass that follows reloadData.
    window->layoutTree();
    EXPECT_EQ(grid->numberOfItems(0), 2);
    EXPECT_EQ(grid->visibleCells().size(), 2u);
    bool reused = false;
    for (const auto& cell : grid->visibleCells())
        reused = reused || std::find(before.begin(), before.end(), cell) != before.end();
    EXPECT_TRUE(reused);
}

TEST_F(UICollectionViewTests, ATapOnAnItemSelectsIt) {
    window->layoutTree();
    // The grid sits at the window's origin, so both use the same coordinates. The point lies in
    // the second line (162 to 262) and the right column (190 to 340), which is item 3.
    window->touchBegan(1, {250, 200});
    window->touchEnded(1, {250, 200});
    ASSERT_EQ(tiles->selected.size(), 1u);
    EXPECT_EQ(tiles->selected[0], IndexPath(3, 0));
    window->touchBegan(1, {180, 20}); // on the header
    window->touchEnded(1, {180, 20});
    EXPECT_EQ(tiles->selected.size(), 1u);
}

TEST_F(UICollectionViewTests, AnUnregisteredIdentifierGivesAPlainCellAndOneLine) {
    // Callers get a usable cell even for an unknown identifier, so the mistake shows up as one
    // console line instead of a null pointer.
    auto cell = grid->dequeueReusableCell("Nope", IndexPath(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(std::dynamic_pointer_cast<TileCell>(cell));
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(UICollectionViewTests, InterfaceFilesSetTheFlowLayout) {
    // The layout object in the file is applied to the grid's flow layout, and the four inset
    // numbers are read in the field order of UIEdgeInsets.
    auto objects = UINib::fromText(R"({"objects": [{"class": "UICollectionView", "properties": {
        "layout": {"itemSize": [80, 90], "minimumLineSpacing": 4, "scrollDirection": "vertical",
                   "sectionInset": [1, 2, 3, 4]}}}]})",
                                   "Grid.json")
                       ->instantiate(nullptr);
    ASSERT_TRUE(objects);
    auto view = std::static_pointer_cast<UICollectionView>(objects->front());
    auto layout = std::dynamic_pointer_cast<UICollectionViewFlowLayout>(view->collectionViewLayout());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->itemSize(), (CGSize{80, 90}));
    EXPECT_EQ(layout->minimumLineSpacing(), 4);
    EXPECT_EQ(layout->sectionInset(), (UIEdgeInsets{1, 2, 3, 4}));
    // An unknown layout key makes the whole instantiation fail, and the message quotes the key so
    // that a spelling mistake can be found.
    EXPECT_FALSE(UINib::fromText(R"({"objects": [{"class": "UICollectionView", "properties": {
        "layout": {"itemSise": [80, 90]}}}]})",
                                 "Grid.json")
                     ->instantiate(nullptr));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("itemSise"), std::string::npos);
}

TEST_F(UICollectionViewTests, ALaidOutGridStaysIdle) {
    window->layoutTree();
    window->layoutTree();
    // Clears the redraw request left by the first passes, so a request seen afterwards could only
    // come from the last one. A layout that marked views dirty without any change would keep the
    // screen redrawing.
    UIView::markScreenDrawn();
    window->layoutTree();
    EXPECT_FALSE(UIView::screenNeedsRedraw());
    EXPECT_EQ(tiles->sizeQuestions, 5);
}
