#pragma once

#include "platform/uikit/CellContent.h"
#include "platform/uikit/UIView.h"

#include <string>

class UILabel;

// A section's header or footer. Subviews an interface file gives it go into its content view;
// the table fills in and places the text label when the section has a title.
class UITableViewHeaderFooterView : public UIView {
    ZB_OBJECT(UITableViewHeaderFooterView)
public:
    UITableViewHeaderFooterView();
    explicit UITableViewHeaderFooterView(const std::string& reuseIdentifier);

    const std::shared_ptr<UIView>& contentView() const { return content_.view(); }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const std::string& identifier) { reuseIdentifier_ = identifier; }
    const std::shared_ptr<UILabel>& textLabel();
    bool hasTextLabel() const { return textLabel_ != nullptr; }

    // Where the table's style puts the title: its frame within the view's bounds.
    void setTextLabelFrame(const CGRect& frame);

    virtual void prepareForReuse() {}

    void layoutSubviews() override;
    void didAddSubview(const std::shared_ptr<UIView>& subview) override;
    void willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) override;

private:
    CellContent content_;
    std::string reuseIdentifier_;
    std::shared_ptr<UILabel> textLabel_;
    std::optional<CGRect> textLabelFrame_;
};
