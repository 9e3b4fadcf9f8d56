#pragma once

#include "platform/uikit/CellContent.h"
#include "platform/uikit/UIView.h"

#include <string>

class UIImageView;
class UILabel;
class UITableViewCellAccessory;

// How a table shows one of its cells: set by the table for its style and the cell's place in
// its section.
struct UITableViewCellLook {
    // Under a cell that has no background colour of its own; none outside a table.
    std::shared_ptr<UIColor> background;
    bool separator = false;    // the hairline along the bottom edge
    bool topSeparator = false; // a full-width hairline along the top (first row of a grouped section)
    UIEdgeInsets separatorInset;
    std::shared_ptr<UIColor> separatorColor;
    CGFloat margin = 16; // the leading and trailing margin of the standard parts
    bool operator==(const UITableViewCellLook&) const = default;
};

// A row of a table. Subviews go into contentView, which fills the cell but for the accessory.
// The standard parts (text and detail labels, image, accessory) are made when first asked for;
// the style places them.
class UITableViewCell : public UIView {
    ZB_OBJECT(UITableViewCell)
public:
    enum class SelectionStyle { none, blue, gray, default_ };
    enum class Style { default_, value1, value2, subtitle };
    enum class AccessoryType { none, disclosureIndicator, checkmark };
    // How long a deselected row's highlight takes to fade.
    static constexpr double deselectFadeDuration = 0.3;

    UITableViewCell();
    UITableViewCell(Style style, const std::string& reuseIdentifier);

    Style style() const { return style_; }
    const std::shared_ptr<UIView>& contentView() const { return content_.view(); }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const std::string& identifier) { reuseIdentifier_ = identifier; }

    const std::shared_ptr<UILabel>& textLabel();
    // None for the default style, which has no detail.
    std::shared_ptr<UILabel> detailTextLabel();
    const std::shared_ptr<UIImageView>& imageView();
    AccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(AccessoryType type);
    // A view of the caller's in place of the accessory type's glyph.
    const std::shared_ptr<UIView>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<UIView> view);
    // Set on the cell, it replaces the table's separator inset for this row.
    const std::optional<UIEdgeInsets>& separatorInset() const { return separatorInset_; }
    void setSeparatorInset(std::optional<UIEdgeInsets> inset);

    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }
    // Shown behind the content while the cell is selected or highlighted; the platform's grey
    // unless replaced.
    const std::shared_ptr<UIView>& selectedBackgroundView();
    void setSelectedBackgroundView(std::shared_ptr<UIView> view);
    bool isSelected() const { return selected_; }
    // Animated deselection fades the highlight out on the run loop's clock.
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);

    // Called before a reused cell is handed out again.
    virtual void prepareForReuse();

    const UITableViewCellLook& look() const { return look_; }
    // The table's part: how its style shows this cell.
    void setLook(UITableViewCellLook look);
    // The height the standard parts need at this width (the cell's own height when it has none).
    CGSize sizeThatFits(CGSize size) const override;

    // A colour set here (or by an interface file) replaces the one the table's look gives.
    void setBackgroundColor(std::shared_ptr<UIColor> color) override;

    void layoutSubviews() override;
    // Subviews an interface file gives the cell go into its content view.
    void didAddSubview(const std::shared_ptr<UIView>& subview) override;
    void willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) override;

private:
    void addPart(const std::shared_ptr<UIView>& part, std::size_t index);
    void updateHighlight(bool animated);
    void layoutStandardParts(const CGRect& content);
    CGRect accessoryFrame() const;
    UIView* shownAccessory() const;

    CellContent content_;
    Style style_ = Style::default_;
    std::string reuseIdentifier_;
    std::shared_ptr<UILabel> textLabel_, detailTextLabel_;
    std::shared_ptr<UIImageView> imageView_;
    AccessoryType accessoryType_ = AccessoryType::none;
    std::shared_ptr<UITableViewCellAccessory> glyph_;
    std::shared_ptr<UIView> accessoryView_;
    std::optional<UIEdgeInsets> separatorInset_;
    std::shared_ptr<UIView> separator_, topSeparator_;
    std::shared_ptr<UIView> selectedBackground_;
    SelectionStyle selectionStyle_ = SelectionStyle::default_;
    UITableViewCellLook look_;
    bool selected_ = false;
    bool highlighted_ = false;
    bool addingPart_ = false;
    bool ownBackground_ = false;
    std::uint64_t highlightChange_ = 0;
};
