/*
 * Scrolls a table away from a row whose text field has the focus, and checks that the row's cell
 * stays with the table until the field gives the focus up. The cells come from the table's queue
 * by registered class name, and each scroll is followed by a layout pass before the table is asked
 * again.
 */
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/ManualMainLoop.h"

#include <gtest/gtest.h>

namespace {

class FieldCell : public UITableViewCell {
    ZB_OBJECT(FieldCell)
public:
    FieldCell() {
        field->setFrame({16, 5, 200, 40});
        contentView()->addSubview(field);
    }
    std::shared_ptr<UITextField> field = std::make_shared<UITextField>();
};

class FieldRows : public UITableViewDataSource {
public:
    int numberOfRowsInSection(UITableView&, int) override { return 40; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, const IndexPath& path) override {
        return table.dequeueReusableCell("FieldCell", path);
    }
};

} // namespace

// Nothing to expose, but the registration lets registerClass() find the class by its name.
ZB_REGISTER_CLASS(FieldCell, UITableViewCell) {}

// A row whose field is being edited keeps its cell while it is scrolled (or shrunk) out of
// sight, as on the platform: taking the cell from the window would end the editing.
TEST(UITableViewEditedRow, KeepsItsCellOutOfSightUntilTheEditingEnds) {
    testsupport::ManualMainLoop loop;
    auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 320, 300}, UITableView::Style::plain);
    auto rows = std::make_shared<FieldRows>();
    window->setHidden(false);
    window->addSubview(table);
    table->registerClass("FieldCell", "FieldCell");
    table->setDataSource(rows);
    table->setRowHeight(50);
    window->layoutTree();
    auto cell = std::dynamic_pointer_cast<FieldCell>(table->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->field->becomeFirstResponder());

    // Row 0 covers 0 to 50 and the view now shows 1000 to 1300, so an ordinary row would have lost
    // its cell.
    table->setContentOffset({0, 1000});
    window->layoutTree();
    EXPECT_TRUE(cell->field->isFirstResponder());
    EXPECT_EQ(table->cellForRow({0, 0}), cell);
    // Now the view is shorter than a single row, the other way to push the edited row out.
    table->setFrame({0, 0, 320, 20});
    table->setContentOffset({0, 500});
    window->layoutTree();
    EXPECT_TRUE(cell->field->isFirstResponder());

    cell->field->resignFirstResponder();
    // The offset has to change again so that the layout pass sorts out which rows stay. The test's
    // own pointer keeps the cell alive, so the table is asked instead.
    table->setContentOffset({0, 600});
    window->layoutTree();
    EXPECT_FALSE(table->cellForRow({0, 0})) << "once edited, the row leaves like any other";
}
