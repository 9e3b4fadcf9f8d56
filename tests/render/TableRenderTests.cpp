/*
 * Draws tables in the plain, grouped and inset grouped styles and checks row geometry, separators,
 * headers, cell contents and the selection highlight. `Settings` supplies the rows, `makeTable`
 * places and draws a table, and `pixel` translates a point of the table's content into window
 * points before reading the frame. Expected positions are mostly derived from the table's own
 * rectangles and margin, so the same checks hold for different screen sizes.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCellAccessory.h"
#include "platform/uikit/UITableViewHeaderFooterView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace {

using TableRenderTests = RenderTest;

const CGColor kSeparator{198 / 255.0, 198 / 255.0, 200 / 255.0, 1};
const CGColor kGroupedGrey{242 / 255.0, 242 / 255.0, 247 / 255.0, 1};
const CGColor kHighlight{209 / 255.0, 209 / 255.0, 214 / 255.0, 1};
const CGColor kChevron{199 / 255.0, 199 / 255.0, 204 / 255.0, 1};
const CGColor kSystemBlue{0, 122 / 255.0, 1, 1};

// Two sections of settings-like rows: the first with a title, chevrons and a detail; the
// second with a checkmark and a footer.
class Settings : public UITableViewDataSource, public UITableViewDelegate {
public:
    int numberOfSections(UITableView&) override { return 2; }
    int numberOfRowsInSection(UITableView&, int section) override { return section == 0 ? 3 : 2; }
    // Builds a new cell at each call. Titles repeat within a section, so tests tell rows apart by
    // index path: row 1 of section 0 has the detail, row 0 of section 1 the checkmark.
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView&, const IndexPath& path) override {
        auto cell = std::make_shared<UITableViewCell>(UITableViewCell::Style::value1, "row");
        cell->textLabel()->setText(path.section() == 0 ? "General" : "Sounds");
        if (path.section() == 0) {
            cell->setAccessoryType(UITableViewCell::AccessoryType::disclosureIndicator);
            if (path.row() == 1)
                cell->detailTextLabel()->setText("On");
        } else if (path.row() == 0) {
            cell->setAccessoryType(UITableViewCell::AccessoryType::checkmark);
        }
        return cell;
    }
    std::optional<std::string> titleForHeaderInSection(UITableView&, int section) override {
        // No value means that the section has no title, which is different from an empty one; the
        // plain style is expected to leave out the band then.
        return section == 0 ? std::optional<std::string>("Options") : std::nullopt;
    }
    std::optional<std::string> titleForFooterInSection(UITableView&, int section) override {
        return section == 1 ? std::optional<std::string>("Sounds play during the game.") : std::nullopt;
    }
};

class TableRenderTest : public TableRenderTests {
protected:
    // The table starts below the status bar and fills the rest of the screen. It is drawn once
    // before it is returned, so a test can sample pixels and ask for cells right away.
    std::shared_ptr<UITableView> makeTable(UITableView::Style style) {
        auto root = showScreen()->view();
        const CGFloat top = UIScreen::main()->safeAreaInsets().top;
        auto table = std::make_shared<UITableView>(CGRect{0, top, screen.width, screen.height - top}, style);
        table->setDataSource(settings);
        table->setDelegate(settings);
        root->addSubview(table);
        draw();
        return table;
    }
    // A point of the table's content, in window points.
    CGPoint onScreen(const std::shared_ptr<UITableView>& table, CGPoint p) const {
        // The null target stands for the window, as in the calls of `convertRect`.
        return table->convertPoint(p, nullptr);
    }
    CGColor pixel(const std::shared_ptr<UITableView>& table, CGFloat x, CGFloat y) const {
        const CGPoint p = onScreen(table, {x, y});
        return at(p.x, p.y);
    }
    // The hairline along the bottom of a row lies in its last device pixel.
    CGFloat hairlineY(const CGRect& row) const { return row.maxY() - 0.5 / renderer->scale(); }

    // The fixture holds the data source for the whole test, so it outlives the use of the table
    // whether or not the table keeps it alive.
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
};

TEST_P(TableRenderTest, PlainRowsHaveInsetSeparatorsAndATitledHeaderBand) {
    auto table = makeTable(UITableView::Style::plain);
    savePNG();
    const CGFloat margin = table->layoutMargin();
    // `IndexPath` takes the row first and the section second: `IndexPath(2, 0)` is the last of the
    // first section's three rows, and `IndexPath(0, 1)` opens the second section.
    const CGRect first = table->rectForRow(IndexPath(0, 0));
    EXPECT_EQ(first.minY(), 28); // under the 28-point title band
    EXPECT_COLOR(pixel(table, 4, 14), kGroupedGrey);
    // Two points on the same hairline: `margin + 40` lies where the separator is drawn, `margin /
    // 2` within its inset.
    EXPECT_COLOR(pixel(table, margin + 40, hairlineY(first)), kSeparator);
    EXPECT_COLOR(pixel(table, margin / 2, hairlineY(first)), kWhite); // the inset is left clear
    EXPECT_COLOR(pixel(table, first.maxX() - 60, first.midY()), kWhite);
    // The second section has no title, so no band: its first row follows the first section.
    EXPECT_EQ(table->rectForHeader(1).height(), 0);
    EXPECT_EQ(table->rectForRow(IndexPath(0, 1)).minY(), table->rectForRow(IndexPath(2, 0)).maxY());
    // Under the rows, separators rule the empty space at the row height, until a footer view
    // takes them away.
    const CGFloat end = table->contentSize().height;
    // The place where the next row would be if there were one: it begins at the end of the content
    // and is 44 points high. Its hairline and the one 44 points further down must both be ruled.
    const CGRect filler{0, end, table->bounds().width(), 44};
    EXPECT_COLOR(pixel(table, margin + 40, hairlineY(filler)), kSeparator);
    EXPECT_COLOR(pixel(table, margin + 40, hairlineY(filler.offsetBy(0, 44))), kSeparator);
    EXPECT_COLOR(pixel(table, margin + 40, filler.midY()), kWhite);
    // An empty view is enough: its presence removes the lines, not anything it draws.
    table->setTableFooterView(std::make_shared<UIView>());
    draw();
    EXPECT_COLOR(pixel(table, margin + 40, hairlineY(filler)), kWhite);
}

TEST_P(TableRenderTest, GroupedSectionsStandOnGreyWithFullWidthEdges) {
    auto table = makeTable(UITableView::Style::grouped);
    savePNG();
    const CGFloat margin = table->layoutMargin();
    const CGRect first = table->rectForRow(IndexPath(0, 0)), last = table->rectForRow(IndexPath(2, 0));
    EXPECT_EQ(first.minY(), 55); // the first header, with its title
    EXPECT_COLOR(pixel(table, 4, 10), kGroupedGrey);
    EXPECT_COLOR(pixel(table, first.maxX() - 60, first.midY()), kWhite);
    EXPECT_COLOR(pixel(table, margin / 2, hairlineY(first)), kWhite); // inner separators are inset
    EXPECT_COLOR(pixel(table, margin + 40, hairlineY(first)), kSeparator);
    EXPECT_COLOR(pixel(table, margin / 2, hairlineY(last)), kSeparator); // the section closes full width
    // Half a device pixel below the row's top edge is the middle of its first pixel row, where the
    // section's opening line runs.
    EXPECT_COLOR(pixel(table, 4, first.minY() + 0.5 / renderer->scale()), kSeparator);
    // Between the sections: the grey spacing of a footer and a header.
    const CGRect next = table->rectForRow(IndexPath(0, 1));
    EXPECT_EQ(next.minY() - last.maxY(), 36);
    // Samples the middle of the 36-point gap checked above.
    EXPECT_COLOR(pixel(table, 100, last.maxY() + 18), kGroupedGrey);
    // The header's title, in secondary grey capitals, stands just above the rows.
    auto header = std::dynamic_pointer_cast<UITableViewHeaderFooterView>(table->headerView(0));
    ASSERT_TRUE(header);
    // The data source returned "Options", so the capitals are the work of the grouped header.
    EXPECT_EQ(header->textLabel()->text(), "OPTIONS");
    const CGRect title = header->textLabel()->convertRect(header->textLabel()->bounds(), nullptr);
    EXPECT_GT(countNear(title, CGColor{0.55, 0.55, 0.58, 1}, 0.15), 10);
}

TEST_P(TableRenderTest, InsetGroupedRowsAreRoundedCardsWithinTheMargins) {
    auto table = makeTable(UITableView::Style::insetGrouped);
    savePNG();
    const CGFloat margin = table->layoutMargin();
    const CGRect first = table->rectForRow(IndexPath(0, 0)), last = table->rectForRow(IndexPath(2, 0));
    EXPECT_EQ(first.minX(), margin);
    EXPECT_EQ(first.width(), screen.width - 2 * margin);
    EXPECT_COLOR(pixel(table, margin / 2, first.midY()), kGroupedGrey);
    EXPECT_COLOR(pixel(table, first.maxX() - 60, first.midY()), kWhite);
    // Half a point in from both edges is still outside the curve of a rounded corner, so the grey
    // behind the card shows. The bottom of the last row is checked in the same way.
    EXPECT_COLOR(pixel(table, margin + 0.5, first.minY() + 0.5), kGroupedGrey); // the rounded corner
    EXPECT_COLOR(pixel(table, margin + 0.5, last.maxY() - 0.5), kGroupedGrey);
    EXPECT_COLOR(pixel(table, margin + 0.5, first.maxY() - 0.5), kWhite); // square inside the card
    // Rows are now inset themselves, so the separator's inset counts from the card's edge and not
    // from the table's. With a margin of 16, for example, the card starts at 16, the clear point
    // is at 24 and the ruled one at 72.
    EXPECT_COLOR(pixel(table, first.minX() + margin + 40, hairlineY(first)), kSeparator);
    EXPECT_COLOR(pixel(table, first.minX() + margin / 2, hairlineY(first)), kWhite);
    EXPECT_COLOR(pixel(table, first.minX() + margin + 40, hairlineY(last)), kWhite); // none under the last
}

TEST_P(TableRenderTest, StandardCellsShowTextDetailChevronAndCheckmark) {
    settings = std::make_shared<Settings>();
    auto table = makeTable(UITableView::Style::insetGrouped);
    auto chevronCell = table->cellForRow(IndexPath(1, 0));
    ASSERT_TRUE(chevronCell);
    auto detail = chevronCell->detailTextLabel();
    const CGRect detailRect = detail->convertRect(detail->bounds(), nullptr);
    const CGRect textRect =
        chevronCell->textLabel()->convertRect(chevronCell->textLabel()->bounds(), nullptr);
    EXPECT_LT(textRect.maxX(), detailRect.minX());
    EXPECT_GT(countNear(detailRect, CGColor{0.55, 0.55, 0.58, 1}, 0.15), 10); // "On" in secondary grey
    EXPECT_GT(countNear(textRect, kBlack, 0.3), 10);
    const CGRect row = chevronCell->convertRect(chevronCell->bounds(), nullptr);
    // A strip 12 points wide, from 10 points inside the trailing margin to 2 points beyond it,
    // where the chevron should end.
    const CGRect trailing{row.maxX() - table->layoutMargin() - 10, row.minY(), 12, row.height()};
    EXPECT_GT(countNear(trailing, kChevron, 0.05), 10);
    EXPECT_GT(detailRect.maxX(), row.maxX() - table->layoutMargin() - 30); // the detail sits by the chevron
    auto checkCell = table->cellForRow(IndexPath(0, 1));
    const CGRect checkRow = checkCell->convertRect(checkCell->bounds(), nullptr);
    EXPECT_GT(countNear({checkRow.maxX() - 40, checkRow.minY(), 40, checkRow.height()}, kSystemBlue, 0.15),
              10);
    // The separator's grey differs from the chevron's by at most 4 / 255, about 0.016, which is
    // within the tolerance of 0.03. The lowest 2 points are left out so that the hairline is not
    // counted as a chevron.
    EXPECT_EQ(countNear({checkRow.maxX() - 40, checkRow.minY(), 40, checkRow.height() - 2}, kChevron, 0.03),
              0);
}

// A row of the settings kind: a coloured icon square before the title.
class IconRows : public UITableViewDataSource {
public:
    int numberOfRowsInSection(UITableView&, int) override { return 2; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView&, const IndexPath&) override {
        auto cell = std::make_shared<UITableViewCell>(UITableViewCell::Style::default_, "icon");
        // 29 by 29 pixels of opaque red. The scale of 1 given to the image makes each pixel one
        // point, hence the expected size of 29 by 29 points.
        std::vector<std::uint32_t> red(29 * 29, 0xFFFF0000u);
        cell->imageView()->setImage(
            std::make_shared<UIImage>(std::make_shared<const CGImage>(29, 29, red), 1));
        cell->textLabel()->setText("Sound");
        cell->setAccessoryType(UITableViewCell::AccessoryType::disclosureIndicator);
        return cell;
    }
};

TEST_P(TableRenderTest, AnImageStandsBeforeTheTextAndTheSeparatorStartsUnderTheText) {
    auto icons = std::make_shared<IconRows>();
    auto root = showScreen()->view();
    auto table = std::make_shared<UITableView>(CGRect{0, 100, screen.width, 300}, UITableView::Style::plain);
    table->setDataSource(icons);
    root->addSubview(table);
    draw();
    savePNG();
    auto cell = table->cellForRow(IndexPath(0, 0));
    ASSERT_TRUE(cell);
    const CGFloat margin = table->layoutMargin();
    const CGRect icon = cell->imageView()->convertRect(cell->imageView()->bounds(), nullptr);
    const CGRect text = cell->textLabel()->convertRect(cell->textLabel()->bounds(), nullptr);
    EXPECT_EQ(icon.minX(), margin);
    EXPECT_EQ(icon.size, (CGSize{29, 29}));
    EXPECT_EQ(text.minX(), icon.maxX() + margin);
    EXPECT_COLOR(at(icon.midX(), icon.midY()), kRed);
    const CGRect row = table->rectForRow(IndexPath(0, 0));
    // `rectForRow` answers in the table's content coordinates. This table sits at y 100 and is not
    // scrolled, so adding 100 gives window points; a row ending at 44 would have its line at
    // 143.75 at scale 2.
    const CGFloat line = 100 + hairlineY(row);
    // One point on either side of the text's left edge: the separator must begin between them,
    // under the text and not under the icon.
    EXPECT_COLOR(at(text.minX() + 4, line), kSeparator);
    EXPECT_COLOR(at(text.minX() - 4, line), kWhite);
}

TEST_P(TableRenderTest, ADeselectedRowsHighlightFadesOnTheClock) {
    auto table = makeTable(UITableView::Style::plain);
    const CGRect row = table->rectForRow(IndexPath(2, 0));
    const CGPoint middle = onScreen(table, {row.midX(), row.midY()});
    // The touch stays down until `touchEnded` with the same identifier, so the first frame shows
    // the pressed state and the second the selection. Samples are taken 60 points right of the
    // middle, between the title and the chevron.
    window->touchBegan(1, middle);
    draw();
    EXPECT_COLOR(at(middle.x + 60, middle.y), kHighlight); // held down: highlighted
    window->touchEnded(1, middle);
    draw();
    EXPECT_COLOR(at(middle.x + 60, middle.y), kHighlight); // selected
    table->deselectRow(IndexPath(2, 0), true);
    RunLoop::main().advance(UITableViewCell::deselectFadeDuration / 2);
    renderer->draw(window);
    const CGColor halfway = at(middle.x + 60, middle.y);
    // The highlight's red is 209 / 255, about 0.82, and the fade ends at 1. Half way it must have
    // left the start, above 0.84, without having arrived, below 0.98.
    EXPECT_GT(halfway.red, kHighlight.red + 0.02);
    EXPECT_LT(halfway.red, 0.98);
    // Another full duration makes one and a half in all, so the fade is certainly over.
    RunLoop::main().advance(UITableViewCell::deselectFadeDuration);
    draw();
    EXPECT_COLOR(at(middle.x + 60, middle.y), kWhite);
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Profiles, TableRenderTest,
                         ::testing::Values("iphone-se", "iphone-13", "ipad-pro-12.9"));
