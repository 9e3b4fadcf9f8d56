#pragma once

#include "platform/uikit/CellContent.h"
#include "platform/uikit/UICollectionReusableView.h"

// An item of a collection view. Subviews go into contentView, which fills the cell.
class UICollectionViewCell : public UICollectionReusableView {
    ZB_OBJECT(UICollectionViewCell)
public:
    UICollectionViewCell();
    explicit UICollectionViewCell(const CGRect& frame);

    const std::shared_ptr<UIView>& contentView() const { return content_.view(); }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    void layoutSubviews() override;
    // Subviews an interface file gives the cell go into its content view.
    void didAddSubview(const std::shared_ptr<UIView>& subview) override;
    void willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) override;

private:
    CellContent content_;
    bool selected_ = false;
    bool highlighted_ = false;
};
