#pragma once

#include "platform/uikit/IndexPath.h"
#include "platform/uikit/ReusableViewRegistry.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableViewCell.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class UINib;
class UITableView;
class UITableViewHeaderFooterView;
class UITableViewStyleMetrics;

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual int numberOfSections(UITableView& tableView) { return 1; }
    virtual int numberOfRowsInSection(UITableView& tableView, int section) = 0;
    virtual std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView,
                                                          const IndexPath& indexPath) = 0;
    // A section's title, drawn in the table style's header or footer; none: no title.
    virtual std::optional<std::string> titleForHeaderInSection(UITableView& tableView, int section) {
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForFooterInSection(UITableView& tableView, int section) {
        return std::nullopt;
    }
};

// Every method has the platform's default; heights below 0 mean "use the table's own".
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    virtual CGFloat heightForRowAt(UITableView& tableView, const IndexPath& indexPath) { return -1; }
    virtual CGFloat estimatedHeightForRowAt(UITableView& tableView, const IndexPath& indexPath) { return -1; }
    virtual std::shared_ptr<UIView> viewForHeaderInSection(UITableView& tableView, int section) {
        return nullptr;
    }
    virtual CGFloat heightForHeaderInSection(UITableView& tableView, int section) { return -1; }
    virtual CGFloat estimatedHeightForHeaderInSection(UITableView& tableView, int section) { return -1; }
    virtual std::shared_ptr<UIView> viewForFooterInSection(UITableView& tableView, int section) {
        return nullptr;
    }
    virtual CGFloat heightForFooterInSection(UITableView& tableView, int section) { return -1; }
    virtual CGFloat estimatedHeightForFooterInSection(UITableView& tableView, int section) { return -1; }
    virtual void willDisplay(UITableView& tableView, UITableViewCell& cell, const IndexPath& forRowAt) {}
    virtual void didSelectRowAt(UITableView& tableView, const IndexPath& indexPath) {}
    virtual void didDeselectRowAt(UITableView& tableView, const IndexPath& indexPath) {}
};

// A vertical list of rows in sections, drawn in the platform's plain, grouped or inset grouped
// style. Rows are laid out by their heights; only the cells in view (the visible cells) exist
// as subviews, the others wait in the reuse queue. Plain headers stay pinned to the top while
// their section scrolls under them.
class UITableView : public UIScrollView {
    ZB_OBJECT(UITableView)
public:
    enum class Style { plain, grouped, insetGrouped };
    enum class ScrollPosition { none, top, middle, bottom };
    enum class SeparatorStyle { none, singleLine };
    enum class RowAnimation { fade, right, left, top, bottom, none, middle, automatic };
    static constexpr CGFloat automaticDimension = -1;
    static constexpr double updateAnimationDuration = 0.3;

    UITableView();
    UITableView(const CGRect& frame, Style style);

    std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<UITableViewDataSource>& dataSource);
    std::shared_ptr<UITableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<UITableViewDelegate>& delegate);

    Style style() const { return style_; }
    // Interface files give the style before the table is shown; code gives it to the constructor.
    void setStyle(Style style);
    // The style's background (white, or the grouped grey) unless one is set.
    void setBackgroundColor(std::shared_ptr<UIColor> color) override;
    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);
    CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(CGFloat height);
    // Automatic by default: the style's heights, with and without a title.
    CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(CGFloat height);
    CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(CGFloat height);
    CGFloat estimatedSectionHeaderHeight() const { return estimatedSectionHeaderHeight_; }
    void setEstimatedSectionHeaderHeight(CGFloat height);
    CGFloat estimatedSectionFooterHeight() const { return estimatedSectionFooterHeight_; }
    void setEstimatedSectionFooterHeight(CGFloat height);
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    // None: the platform's separator grey.
    const std::shared_ptr<UIColor>& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(std::shared_ptr<UIColor> color);
    // From the cells' edges; the left inset defaults to the layout margin.
    UIEdgeInsets separatorInset() const;
    void setSeparatorInset(std::optional<UIEdgeInsets> inset);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    const std::shared_ptr<UIView>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<UIView> view);
    // The leading and trailing margin of the style: 16 points on phones, 20 on tablets.
    CGFloat layoutMargin() const;
    // A plain table without a footer view rules the space under its rows with separators at the
    // row height, as the platform's do; a footer view (an empty one too) takes them away.
    bool showsFillerSeparators() const;
    CGFloat fillerRowHeight() const;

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
    // Headers and footers from an interface file whose root is a UITableViewHeaderFooterView,
    // or of a class registered by name.
    void registerHeaderFooterNib(const std::shared_ptr<UINib>& nib, const std::string& forReuseIdentifier);
    void registerHeaderFooterClass(const std::string& className, const std::string& forReuseIdentifier);
    // A queued or new header or footer; empty when nothing is registered under the identifier.
    std::shared_ptr<UITableViewHeaderFooterView>
    dequeueReusableHeaderFooterView(const std::string& withIdentifier);

    // Asks the data source and delegate again for everything and lays out the rows.
    void reloadData();
    int numberOfSections() const;
    int numberOfRows(int inSection) const;
    CGRect rectForRow(const IndexPath& at) const;
    CGRect rectForHeader(int inSection) const;
    CGRect rectForFooter(int inSection) const;
    CGRect rectForSection(int section) const;
    std::optional<IndexPath> indexPathForRow(CGPoint at) const;
    std::optional<IndexPath> indexPath(const UITableViewCell& forCell) const;
    std::shared_ptr<UITableViewCell> cellForRow(const IndexPath& at) const;
    // The header or footer shown for the section (its view or the title's); none off screen.
    std::shared_ptr<UIView> headerView(int forSection) const;
    std::shared_ptr<UIView> footerView(int forSection) const;
    // The cells on screen, top first.
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    // Scrolls the least that brings the row into view at the position (none: wherever it
    // comes in).
    void scrollToRow(const IndexPath& at, ScrollPosition at_, bool animated);

    // The data source has already changed; the counts must agree with what was inserted and
    // deleted, else (with a console line) the table reloads everything. Rows that stay keep
    // their cells and, unless the animation is none, slide to their new places while the
    // new rows fade in.
    void insertRows(const std::vector<IndexPath>& at, RowAnimation with);
    void deleteRows(const std::vector<IndexPath>& at, RowAnimation with);
    // Asks the data source again for those rows' cells.
    void reloadRows(const std::vector<IndexPath>& at, RowAnimation with);
    // Changes between the two are applied together at the end; with none, the rows' heights
    // are asked again and the rows slide to them.
    void beginUpdates();
    void endUpdates();

    void selectRow(const std::optional<IndexPath>& at, bool animated, ScrollPosition scrollPosition);
    // Animated, the row's highlight fades out on the run loop's clock.
    void deselectRow(const IndexPath& at, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }

    void layoutSubviews() override;
    void touchesBegan(const UITouchList& touches, UIEvent* event) override;
    void touchesMoved(const UITouchList& touches, UIEvent* event) override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchList& touches, UIEvent* event) override;

protected:
    void didScroll() override;

private:
    struct SectionLayout {
        CGFloat headerTop = 0, headerHeight = 0;
        std::vector<CGFloat> rowTops, rowHeights;
        CGFloat footerTop = 0, footerHeight = 0;
        std::optional<std::string> headerTitle, footerTitle;
    };
    struct PendingUpdate {
        std::vector<IndexPath> deleted, inserted;
        RowAnimation animation = RowAnimation::none;
    };
    void ensureLoaded();
    void computeLayout();
    SectionLayout layoutSection(int section, CGFloat& y);
    CGFloat headerHeight(int section, const std::optional<std::string>& title);
    CGFloat footerHeight(int section, const std::optional<std::string>& title);
    void placeVisibleViews();
    void placeSupplementary(bool header, int section, const CGRect& rect, const CGRect& sight);
    std::shared_ptr<UIView> supplementaryView(bool header, int section);
    std::shared_ptr<UIView> titleView(bool header, int section, const std::string& title);
    UITableViewStyleMetrics metrics() const;
    CGRect cellFrame(CGFloat top, CGFloat height) const;
    bool hasAutomaticHeight(const IndexPath& path) const;
    CGRect pinnedHeaderRect(int section) const;
    UITableViewCellLook lookFor(const IndexPath& path) const;
    void enqueue(const std::shared_ptr<UITableViewCell>& cell);
    std::shared_ptr<UITableViewCell> makeCell(const std::string& identifier);
    void applyUpdate(PendingUpdate update);
    // Why the data source's counts do not agree with the update; empty when they do.
    std::string updateFault(const std::set<IndexPath>& deleted,
                            const std::map<int, std::vector<int>>& inserted);
    void fadeOut(const std::shared_ptr<UITableViewCell>& cell);
    void slideIntoPlace(const std::map<const UIView*, CGRect>& before);
    void clearHighlight();
    void styleChanged();

    Style style_ = Style::plain;
    std::weak_ptr<UITableViewDataSource> dataSource_;
    std::weak_ptr<UITableViewDelegate> delegate_;
    CGFloat rowHeight_ = 44;
    CGFloat estimatedRowHeight_ = 44;
    CGFloat sectionHeaderHeight_ = automaticDimension;
    CGFloat sectionFooterHeight_ = automaticDimension;
    CGFloat estimatedSectionHeaderHeight_ = automaticDimension;
    CGFloat estimatedSectionFooterHeight_ = automaticDimension;
    SeparatorStyle separatorStyle_ = SeparatorStyle::singleLine;
    std::shared_ptr<UIColor> separatorColor_;
    std::optional<UIEdgeInsets> separatorInset_;
    bool allowsSelection_ = true;
    bool ownBackground_ = false;
    std::shared_ptr<UIView> tableHeaderView_;
    std::shared_ptr<UIView> tableFooterView_;
    ReusableViewRegistry registrations_, supplementaryRegistrations_;
    std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> reuseQueue_;
    std::map<std::string, std::vector<std::shared_ptr<UITableViewHeaderFooterView>>> supplementaryQueue_;
    bool loaded_ = false;
    std::vector<SectionLayout> sections_;
    std::map<IndexPath, std::shared_ptr<UITableViewCell>> visible_;
    // Per section: the header and footer on screen, and those asked for while measuring.
    std::map<int, std::shared_ptr<UIView>> headers_, footers_, measuredHeaders_, measuredFooters_;
    // Rows of automatic height as their cells measured themselves once shown.
    std::map<IndexPath, CGFloat> measured_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> highlighted_;
    int updateDepth_ = 0;
    PendingUpdate pending_;
};
