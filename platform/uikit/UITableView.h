#pragma once

#include "platform/uikit/IndexPath.h"
#include "platform/uikit/ReusableViewRegistry.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableViewCell.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UINib;
class UITableView;

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual int numberOfSections(UITableView& tableView) { return 1; }
    virtual int numberOfRowsInSection(UITableView& tableView, int section) = 0;
    virtual std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView,
                                                          const IndexPath& indexPath) = 0;
};

// Every method has the platform's default; heights below 0 mean "use the table's own".
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    virtual CGFloat heightForRowAt(UITableView& tableView, const IndexPath& indexPath) { return -1; }
    virtual std::shared_ptr<UIView> viewForHeaderInSection(UITableView& tableView, int section) {
        return nullptr;
    }
    virtual CGFloat heightForHeaderInSection(UITableView& tableView, int section) { return -1; }
    virtual std::shared_ptr<UIView> viewForFooterInSection(UITableView& tableView, int section) {
        return nullptr;
    }
    virtual CGFloat heightForFooterInSection(UITableView& tableView, int section) { return -1; }
    virtual void willDisplay(UITableView& tableView, UITableViewCell& cell, const IndexPath& forRowAt) {}
    virtual void didSelectRowAt(UITableView& tableView, const IndexPath& indexPath) {}
};

// A vertical list of rows in sections. Rows are laid out by their heights; only the cells in
// view (the visible cells) exist as subviews, the others wait in the reuse queue.
class UITableView : public UIScrollView {
    ZB_OBJECT(UITableView)
public:
    enum class Style { plain, grouped };
    enum class ScrollPosition { none, top, middle, bottom };
    enum class SeparatorStyle { none, singleLine };
    static constexpr CGFloat automaticDimension = -1;

    UITableView();
    UITableView(const CGRect& frame, Style style);

    std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<UITableViewDataSource>& dataSource);
    std::shared_ptr<UITableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<UITableViewDelegate>& delegate);

    Style style() const { return style_; }
    // Interface files give the style before the table is shown; code gives it to the constructor.
    void setStyle(Style style);
    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);
    CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(CGFloat height) { estimatedRowHeight_ = height; }
    CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(CGFloat height);
    CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(CGFloat height);
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    const std::shared_ptr<UIColor>& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(std::shared_ptr<UIColor> color);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    const std::shared_ptr<UIView>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<UIView> view);

    // Cells from an interface file whose root is a UITableViewCell.
    void registerNib(const std::shared_ptr<UINib>& nib, const std::string& forCellReuseIdentifier);
    // A cell of a class registered by name.
    void registerClass(const std::string& className, const std::string& forCellReuseIdentifier);
    // A queued cell, or a new one from the registration; empty when the identifier is not
    // registered and nothing is queued under it.
    std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& withIdentifier);
    // Always a cell: from the registration, or (with a console line) a plain cell when the
    // identifier is not registered.
    std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& withIdentifier,
                                                         const IndexPath& for_);

    // Asks the data source and delegate again for everything and lays out the rows.
    void reloadData();
    int numberOfSections() const;
    int numberOfRows(int inSection) const;
    CGRect rectForRow(const IndexPath& at) const;
    CGRect rectForHeader(int inSection) const;
    std::optional<IndexPath> indexPathForRow(CGPoint at) const;
    std::optional<IndexPath> indexPath(const UITableViewCell& forCell) const;
    std::shared_ptr<UITableViewCell> cellForRow(const IndexPath& at) const;
    // The cells on screen, top first.
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    void scrollToRow(const IndexPath& at, ScrollPosition at_, bool animated);

    void selectRow(const std::optional<IndexPath>& at, bool animated, ScrollPosition scrollPosition);
    void deselectRow(const IndexPath& at, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }

    void layoutSubviews() override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;

protected:
    void didScroll() override;

private:
    struct SectionLayout {
        CGFloat headerTop = 0, headerHeight = 0;
        std::vector<CGFloat> rowTops, rowHeights;
        CGFloat footerTop = 0, footerHeight = 0;
    };
    void ensureLoaded();
    void computeLayout();
    void placeVisibleViews();
    void enqueue(const std::shared_ptr<UITableViewCell>& cell);
    std::shared_ptr<UITableViewCell> makeCell(const std::string& identifier);

    Style style_ = Style::plain;
    std::weak_ptr<UITableViewDataSource> dataSource_;
    std::weak_ptr<UITableViewDelegate> delegate_;
    CGFloat rowHeight_ = 44;
    CGFloat estimatedRowHeight_ = 44;
    CGFloat sectionHeaderHeight_ = 0;
    CGFloat sectionFooterHeight_ = 0;
    SeparatorStyle separatorStyle_ = SeparatorStyle::singleLine;
    std::shared_ptr<UIColor> separatorColor_;
    bool allowsSelection_ = true;
    std::shared_ptr<UIView> tableHeaderView_;
    std::shared_ptr<UIView> tableFooterView_;
    ReusableViewRegistry registrations_;
    std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> reuseQueue_;
    bool loaded_ = false;
    std::vector<SectionLayout> sections_;
    std::map<IndexPath, std::shared_ptr<UITableViewCell>> visible_;
    std::map<int, std::shared_ptr<UIView>> headers_, footers_;
    std::optional<IndexPath> selected_;
};
