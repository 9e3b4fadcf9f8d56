#pragma once

#include "platform/uikit/CellContent.h"
#include "platform/uikit/UIView.h"

#include <string>

class UILabel;

// A row of a table. Subviews go into contentView, which fills the cell.
class UITableViewCell : public UIView {
    ZB_OBJECT(UITableViewCell)
public:
    enum class SelectionStyle { none, blue, gray, default_ };
    enum class Style { default_ };

    UITableViewCell();
    UITableViewCell(Style style, const std::string& reuseIdentifier);

    const std::shared_ptr<UIView>& contentView() const { return content_.view(); }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const std::string& identifier) { reuseIdentifier_ = identifier; }
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);

    // Called before a reused cell is handed out again.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    // Subviews an interface file gives the cell go into its content view.
    void didAddSubview(const std::shared_ptr<UIView>& subview) override;
    void willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) override;

private:
    CellContent content_;
    std::string reuseIdentifier_;
    SelectionStyle selectionStyle_ = SelectionStyle::default_;
    bool selected_ = false;
    bool highlighted_ = false;
};
