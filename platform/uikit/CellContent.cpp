/*
 * Keeps a clear content view as the rearmost subview of a cell and moves the cell's other subviews
 * into it. attach() does nothing once the view has a parent, so fill() and adopt() can call it
 * each time.
 */
#include "platform/uikit/CellContent.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"

CellContent::CellContent()
    : view_(std::make_shared<UIView>()) {
    view_->setBackgroundColor(UIColor::clear());
    view_->setOpaque(false);
}

void CellContent::attach(UIView& cell) {
    // Only possible once the cell is owned, never from its constructor.
    if (view_->superview() || cell.weak_from_this().expired())
        return;
    cell.insertSubview(view_, 0);
    view_->setFrame({{0, 0}, cell.bounds().size});
}

void CellContent::fill(UIView& cell) {
    attach(cell);
    // Needed although attach() sets the frame too: it returns early for a view already in place,
    // and the cell may have changed size.
    view_->setFrame({{0, 0}, cell.bounds().size});
}

void CellContent::adopt(UIView& cell, const std::shared_ptr<UIView>& subview) {
    // The content view must not be added to itself.
    if (subview == view_)
        return;
    attach(cell);
    view_->addSubview(subview);
}
