#pragma once

#include <memory>

class UIView;

// The content view of a table or collection cell: clear, filling the cell, and where the
// subviews an interface file gives the cell go.
class CellContent {
public:
    CellContent();

    const std::shared_ptr<UIView>& view() const { return view_; }

    // Puts the content view into the cell, once the cell is owned.
    void attach(UIView& cell);
    // Attaches and sizes the content view to the cell's bounds.
    void fill(UIView& cell);
    // Moves a subview just added to the cell into the content view.
    void adopt(UIView& cell, const std::shared_ptr<UIView>& subview);

private:
    std::shared_ptr<UIView> view_;
};
