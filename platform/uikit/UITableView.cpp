/*
 * Lays out sections of rows down a scroll view and keeps cells only for the rows in sight.
 * computeLayout() asks the data source and delegate for counts, titles and heights and stores the
 * positions in sections_; placeVisibleViews() then matches cells, headers and footers to the
 * current bounds, taking cells from the data source and returning those that left to the reuse
 * queues. Setters that affect heights clear loaded_, so the next layout pass reloads. Row updates
 * carry cells, measured heights and the selection over to the new index paths before the same two
 * steps run, and touches drive highlight and selection.
 */
#include "platform/uikit/UITableView.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITableViewHeaderFooterView.h"
#include "platform/uikit/UITableViewStyleMetrics.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIViewAnimator.h"
#include "platform/uikit/nib/NibProperties.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>
#include <cmath>
#include <set>

ZB_REGISTER_CLASS(UITableView, UIScrollView) {
    using namespace platform::nib;
    c.property("style", [](UITableView& v, const Value& x) {
        v.setStyle(enumValue<UITableView::Style>(x, {{"plain", UITableView::Style::plain},
                                                     {"grouped", UITableView::Style::grouped},
                                                     {"insetGrouped", UITableView::Style::insetGrouped}}));
    });
    c.property("rowHeight", [](UITableView& v, const Value& x) { v.setRowHeight(numberValue(x)); });
    c.property("estimatedRowHeight",
               [](UITableView& v, const Value& x) { v.setEstimatedRowHeight(numberValue(x)); });
    c.property("sectionHeaderHeight",
               [](UITableView& v, const Value& x) { v.setSectionHeaderHeight(numberValue(x)); });
    c.property("sectionFooterHeight",
               [](UITableView& v, const Value& x) { v.setSectionFooterHeight(numberValue(x)); });
    c.property("estimatedSectionHeaderHeight",
               [](UITableView& v, const Value& x) { v.setEstimatedSectionHeaderHeight(numberValue(x)); });
    c.property("estimatedSectionFooterHeight",
               [](UITableView& v, const Value& x) { v.setEstimatedSectionFooterHeight(numberValue(x)); });
    c.property("separatorStyle", [](UITableView& v, const Value& x) {
        v.setSeparatorStyle(enumValue<UITableView::SeparatorStyle>(
            x, {{"none", UITableView::SeparatorStyle::none},
                {"singleLine", UITableView::SeparatorStyle::singleLine}}));
    });
    c.property("separatorColor", [](UITableView& v, const Value& x) { v.setSeparatorColor(colorValue(x)); });
    c.property("separatorInset", [](UITableView& v, const Value& x) { v.setSeparatorInset(insetsValue(x)); });
    c.property("allowsSelection", [](UITableView& v, const Value& x) { v.setAllowsSelection(boolValue(x)); });
}

namespace {

// Interface files connect a table to the screen that feeds it.
[[maybe_unused]] const bool outletsRegistered = [] {
    using platform::nib::protocolOutlet;
    // Runs during static initialization; the bool exists only so that the lambda has something to
    // initialize.
    protocolOutlet("dataSource", &UITableView::setDataSource, "UITableViewDataSource");
    protocolOutlet("delegate", &UITableView::setDelegate, "UITableViewDelegate");
    return true;
}();

// The height of last resort: for automatic rows that have no estimate, and for filler rows when no
// positive row height is set.
constexpr CGFloat defaultRowHeight = 44;

void retire(const std::shared_ptr<UIView>& view,
            std::map<std::string, std::vector<std::shared_ptr<UITableViewHeaderFooterView>>>& queue) {
    // Any view may serve as a header or footer, but only a UITableViewHeaderFooterView with an
    // identifier can be found again by a dequeue. Other views just leave the table. The caller
    // still has to drop its own entry for the view.
    view->removeFromSuperview();
    auto reusable = std::dynamic_pointer_cast<UITableViewHeaderFooterView>(view);
    if (reusable && !reusable->reuseIdentifier().empty())
        queue[reusable->reuseIdentifier()].push_back(reusable);
}

} // namespace

UITableView::UITableView() {
    styleChanged();
}

UITableView::UITableView(const CGRect& frame, Style style)
    : UIScrollView(frame)
    , style_(style) {
    styleChanged();
}

void UITableView::setDataSource(const std::weak_ptr<UITableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    // Clearing loaded_ defers the work: several setters in a row cost one reload, made by the next
    // layoutSubviews().
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setDelegate(const std::weak_ptr<UITableViewDelegate>& delegate) {
    delegate_ = delegate;
    // The table's delegate serves as the scroll delegate too, so setting it here replaces a scroll
    // delegate set before.
    setScrollDelegate(delegate);
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setStyle(Style style) {
    style_ = style;
    styleChanged();
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::styleChanged() {
    // The base setter is called directly, because the table's own override would mark the style's
    // color as the app's choice and later style changes would no longer apply theirs.
    if (!ownBackground_)
        UIView::setBackgroundColor(metrics().tableBackground());
}

void UITableView::setBackgroundColor(std::shared_ptr<UIColor> color) {
    // From here on a style change leaves the background alone, even if the color passed is null.
    ownBackground_ = true;
    UIView::setBackgroundColor(std::move(color));
}

void UITableView::setRowHeight(CGFloat height) {
    rowHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setEstimatedRowHeight(CGFloat height) {
    estimatedRowHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setSectionHeaderHeight(CGFloat height) {
    sectionHeaderHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setSectionFooterHeight(CGFloat height) {
    sectionFooterHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setEstimatedSectionHeaderHeight(CGFloat height) {
    estimatedSectionHeaderHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setEstimatedSectionFooterHeight(CGFloat height) {
    estimatedSectionFooterHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setSeparatorStyle(SeparatorStyle style) {
    separatorStyle_ = style;
    // Separators take no height, so loaded_ stays set; the layout pass only renews the looks of
    // the shown cells, and the redraw covers what the table draws itself.
    setNeedsLayout();
    setNeedsDisplay();
}

void UITableView::setSeparatorColor(std::shared_ptr<UIColor> color) {
    separatorColor_ = std::move(color);
    setNeedsLayout();
    setNeedsDisplay();
}

UIEdgeInsets UITableView::separatorInset() const {
    // Without an inset of its own the table starts separators at the layout margin: 16 points, or
    // 20 on a pad.
    return separatorInset_.value_or(UIEdgeInsets{0, layoutMargin(), 0, 0});
}

void UITableView::setSeparatorInset(std::optional<UIEdgeInsets> inset) {
    separatorInset_ = inset;
    setNeedsLayout();
    setNeedsDisplay();
}

CGFloat UITableView::layoutMargin() const {
    return DeviceProfile::current().idiom == UIUserInterfaceIdiom::pad ? 20 : 16;
}

bool UITableView::showsFillerSeparators() const {
    // A table footer view, even an empty one, turns the filler separators off.
    return style_ == Style::plain && separatorStyle_ != SeparatorStyle::none && !tableFooterView_;
}

CGFloat UITableView::fillerRowHeight() const {
    return rowHeight_ > 0 ? rowHeight_ : defaultRowHeight;
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view) {
    if (tableHeaderView_)
        tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_)
        addSubview(tableHeaderView_);
    // The view's height is part of every position below it, so the whole layout has to be computed
    // again.
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
    if (tableFooterView_)
        tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_)
        addSubview(tableFooterView_);
    loaded_ = false;
    setNeedsLayout();
}

// Reuse.

void UITableView::registerNib(const std::shared_ptr<UINib>& nib, const std::string& forCellReuseIdentifier) {
    registrations_.registerNib(forCellReuseIdentifier, nib);
}

void UITableView::registerClass(const std::string& className, const std::string& forCellReuseIdentifier) {
    registrations_.registerClass(forCellReuseIdentifier, className);
}

std::shared_ptr<UITableViewCell> UITableView::makeCell(const std::string& identifier) {
    auto cell = registrations_.make<UITableViewCell>(identifier, "table cell");
    // The identifier is the key under which enqueue() files the cell later; without it the cell
    // would never be reused.
    if (cell)
        cell->setReuseIdentifier(identifier);
    return cell;
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& withIdentifier) {
    // Indexing creates an empty queue for an identifier seen for the first time, which then falls
    // through to makeCell().
    auto& queue = reuseQueue_[withIdentifier];
    if (!queue.empty()) {
        auto cell = queue.back();
        queue.pop_back();
        // The most recently queued cell is taken and reset before the caller fills it in, so it
        // can drop what it showed for its former row.
        cell->prepareForReuse();
        return cell;
    }
    return makeCell(withIdentifier);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& withIdentifier,
                                                                  const IndexPath&) {
    if (auto cell = dequeueReusableCell(withIdentifier))
        return cell;
    platform::consoleLine("Table view: no cell registered under \"" + withIdentifier +
                          "\"; a plain cell stands in");
    return std::make_shared<UITableViewCell>(UITableViewCell::Style::default_, withIdentifier);
}

void UITableView::registerHeaderFooterNib(const std::shared_ptr<UINib>& nib,
                                          const std::string& forReuseIdentifier) {
    supplementaryRegistrations_.registerNib(forReuseIdentifier, nib);
}

void UITableView::registerHeaderFooterClass(const std::string& className,
                                            const std::string& forReuseIdentifier) {
    supplementaryRegistrations_.registerClass(forReuseIdentifier, className);
}

std::shared_ptr<UITableViewHeaderFooterView>
UITableView::dequeueReusableHeaderFooterView(const std::string& withIdentifier) {
    // Works as for cells, but with queues and registrations of its own, so a cell and a header may
    // share an identifier. With nothing queued and nothing made the result is null, and the caller
    // has to cope.
    auto& queue = supplementaryQueue_[withIdentifier];
    if (!queue.empty()) {
        auto view = queue.back();
        queue.pop_back();
        view->prepareForReuse();
        return view;
    }
    auto view = supplementaryRegistrations_.make<UITableViewHeaderFooterView>(withIdentifier,
                                                                              "table header or footer");
    if (view)
        view->setReuseIdentifier(withIdentifier);
    return view;
}

void UITableView::enqueue(const std::shared_ptr<UITableViewCell>& cell) {
    // A cell without an identifier is only taken out of the table. The entry in visible_ is not
    // touched here: callers erase or replace it themselves.
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty())
        reuseQueue_[cell->reuseIdentifier()].push_back(cell);
}

// Layout.

bool UITableView::hasAutomaticHeight(const IndexPath& path) const {
    // A height counts as automatic only if both sources leave it open with a negative value. Zero
    // is a real height. The order differs from layoutSection(), which asks the delegate first, but
    // both agree on which rows stay open.
    if (rowHeight_ >= 0)
        return false;
    auto d = delegate();
    return !d || d->heightForRowAt(const_cast<UITableView&>(*this), path) < 0;
}

void UITableView::reloadData() {
    // Comes first because the highlighted cell is looked up through visible_, which is emptied
    // below.
    clearHighlight();
    // Measured heights belong to the old content and width; automatic rows go back to their
    // estimates and are measured again as they appear.
    measured_.clear();
    for (auto& [path, cell] : visible_)
        enqueue(cell);
    visible_.clear();
    for (auto* views : {&headers_, &footers_}) {
        for (auto& [section, view] : *views)
            retire(view, supplementaryQueue_);
        views->clear();
    }
    // The positions must exist before anything is placed, since placeVisibleViews() reads only
    // sections_ and asks for no heights itself.
    computeLayout();
    loaded_ = true;
    placeVisibleViews();
}

void UITableView::ensureLoaded() {
    if (!loaded_)
        reloadData();
}

CGFloat UITableView::headerHeight(int section, const std::optional<std::string>& title) {
    auto d = delegate();
    // The first source with an answer wins: the delegate's height, the table's, the view's own
    // frame, the delegate's estimate, the table's estimate, then the style's default. In the first
    // two, zero is an answer and hides the header; in the next three it means no answer. With -1
    // from the first two, a view of height 0, no delegate estimate and a table estimate of 30, the
    // header gets 30.
    if (CGFloat h = d ? d->heightForHeaderInSection(*this, section) : -1; h >= 0)
        return h;
    if (sectionHeaderHeight_ >= 0)
        return sectionHeaderHeight_;
    if (auto view = d ? d->viewForHeaderInSection(*this, section) : nullptr) {
        // The view had to be created to learn its height. It is kept so that supplementaryView()
        // can show this very view instead of asking the delegate for a second one.
        measuredHeaders_[section] = view;
        if (view->frame().height() > 0)
            return view->frame().height();
        if (CGFloat e = d->estimatedHeightForHeaderInSection(*this, section); e > 0)
            return e;
        if (estimatedSectionHeaderHeight_ > 0)
            return estimatedSectionHeaderHeight_;
    }
    return metrics().headerHeight(section, title.has_value());
}

CGFloat UITableView::footerHeight(int section, const std::optional<std::string>& title) {
    auto d = delegate();
    // Goes through the same sources as headerHeight(), keeping the view in measuredFooters_; the
    // style's default depends on the title itself rather than on whether there is one.
    if (CGFloat h = d ? d->heightForFooterInSection(*this, section) : -1; h >= 0)
        return h;
    if (sectionFooterHeight_ >= 0)
        return sectionFooterHeight_;
    if (auto view = d ? d->viewForFooterInSection(*this, section) : nullptr) {
        measuredFooters_[section] = view;
        if (view->frame().height() > 0)
            return view->frame().height();
        if (CGFloat e = d->estimatedHeightForFooterInSection(*this, section); e > 0)
            return e;
        if (estimatedSectionFooterHeight_ > 0)
            return estimatedSectionFooterHeight_;
    }
    return metrics().footerHeight(title);
}

UITableView::SectionLayout UITableView::layoutSection(int s, CGFloat& y) {
    // The source is used unchecked: computeLayout() calls this only for a section count above
    // zero, which takes a data source.
    auto source = dataSource();
    auto d = delegate();
    SectionLayout layout;
    layout.headerTitle = source->titleForHeaderInSection(*this, s);
    layout.footerTitle = source->titleForFooterInSection(*this, s);
    // `y` is the caller's running position and moves past each part in turn. Starting at 100 with
    // a header of 28, two rows of 44 and no footer height, the row tops are 128 and 172, footerTop
    // is 216, and the next section starts at 216.
    layout.headerTop = y;
    layout.headerHeight = headerHeight(s, layout.headerTitle);
    y += layout.headerHeight;
    const int rows = std::max(0, source->numberOfRowsInSection(*this, s));
    for (int r = 0; r < rows; ++r) {
        const IndexPath path(r, s);
        CGFloat h = d ? d->heightForRowAt(*this, path) : -1;
        if (h < 0)
            h = rowHeight_;
        // A height measured earlier beats the estimate. This is what makes the layout settle after
        // placeVisibleViews() has measured the rows in sight.
        if (h < 0)
            if (auto found = measured_.find(path); found != measured_.end())
                h = found->second;
        if (h < 0) {
            // Automatic heights stand at their estimate until the row's cell has measured itself.
            h = d ? d->estimatedHeightForRowAt(*this, path) : -1;
            if (h < 0)
                h = estimatedRowHeight_ > 0 ? estimatedRowHeight_ : defaultRowHeight;
        }
        layout.rowTops.push_back(y);
        layout.rowHeights.push_back(h);
        y += h;
    }
    layout.footerTop = y;
    layout.footerHeight = footerHeight(s, layout.footerTitle);
    y += layout.footerHeight;
    return layout;
}

void UITableView::computeLayout() {
    sections_.clear();
    // Views left from an earlier computation are dropped, as the height calls below may create new
    // ones for the same sections.
    measuredHeaders_.clear();
    measuredFooters_.clear();
    auto source = dataSource();
    const CGFloat width = bounds().size.width;
    CGFloat y = 0;
    if (tableHeaderView_) {
        // The table header and footer views keep their own height and are stretched to the table's
        // width.
        tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->frame().size.height});
        y += tableHeaderView_->frame().size.height;
    }
    // Without a data source, or with a negative count, the table has no sections and consists of
    // its header and footer views alone.
    const int count = source ? std::max(0, source->numberOfSections(*this)) : 0;
    for (int s = 0; s < count; ++s)
        sections_.push_back(layoutSection(s, y));
    if (tableFooterView_) {
        tableFooterView_->setFrame({0, y, width, tableFooterView_->frame().size.height});
        y += tableFooterView_->frame().size.height;
    }
    // The width stored here is also how layoutSubviews() notices later that the table has become
    // wider or narrower.
    setContentSize({width, y});
}

UITableViewStyleMetrics UITableView::metrics() const {
    // Built afresh from the current style and width on each call, so there is no cached copy to
    // renew when either changes.
    return {style_, bounds().size.width, layoutMargin()};
}

CGRect UITableView::cellFrame(CGFloat top, CGFloat height) const {
    return metrics().cellFrame(top, height);
}

UITableViewCellLook UITableView::lookFor(const IndexPath& path) const {
    // The look depends on the row's place in its section, so inserting or deleting a neighbor can
    // change it for a cell that stays.
    return metrics().look(path.row(), numberOfRows(path.section()), separatorStyle_ != SeparatorStyle::none,
                          separatorInset(), separatorColor_);
}

CGRect UITableView::pinnedHeaderRect(int section) const {
    const SectionLayout& layout = sections_[section];
    CGRect rect{0, layout.headerTop, bounds().size.width, layout.headerHeight};
    // Only plain tables pin their headers; in the other styles, and for a header without height,
    // the rectangle is the header's place in the content.
    if (style_ != Style::plain || layout.headerHeight <= 0)
        return rect;
    const CGFloat top = contentOffset().y + adjustedContentInset().top;
    // The header follows the visible top but never rises above its own place nor runs past the end
    // of its rows. With headerTop 100, height 28, footerTop 400 and no inset, an offset of 50
    // gives 100, an offset of 200 gives 200, and an offset of 390 gives 372, where the section's
    // end pushes the header out. A top inset of 64 moves the second case to 264.
    rect.origin.y = std::max(layout.headerTop, std::min(top, layout.footerTop - layout.headerHeight));
    return rect;
}

std::shared_ptr<UIView> UITableView::titleView(bool header, int section, const std::string& title) {
    const SectionLayout& layout = sections_[section];
    return metrics().titleView(header, title, header ? layout.headerHeight : layout.footerHeight);
}

std::shared_ptr<UIView> UITableView::supplementaryView(bool header, int section) {
    // The order is a view already made for measuring, then the delegate's view, then one built
    // from the title; null means the section shows nothing here.
    auto& measured = header ? measuredHeaders_ : measuredFooters_;
    if (auto found = measured.find(section); found != measured.end()) {
        auto view = found->second;
        // Each measured view is handed out once. After that it belongs to headers_ or footers_ and
        // may end up in the reuse queue, so it must not be found here again.
        measured.erase(found);
        return view;
    }
    auto d = delegate();
    if (auto view = d ? (header ? d->viewForHeaderInSection(*this, section)
                                : d->viewForFooterInSection(*this, section))
                      : nullptr)
        return view;
    const auto& title = header ? sections_[section].headerTitle : sections_[section].footerTitle;
    return title ? titleView(header, section, *title) : nullptr;
}

void UITableView::placeSupplementary(bool header, int section, const CGRect& rect, const CGRect& sight) {
    auto& views = header ? headers_ : footers_;
    auto it = views.find(section);
    // A view with no height or out of sight is retired, and its entry goes with it, so that the
    // next time it comes into sight a view is requested anew.
    if (rect.height() <= 0 || !rect.intersects(sight)) {
        if (it != views.end()) {
            retire(it->second, supplementaryQueue_);
            views.erase(it);
        }
        return;
    }
    if (it == views.end()) {
        auto view = supplementaryView(header, section);
        // Nothing is recorded for a section without a view, so the question is put again on the
        // next pass.
        if (!view)
            return;
        // Added on top, while rows are inserted at the bottom of the view order; this keeps a
        // pinned header above the rows that pass under it.
        addSubview(view);
        it = views.emplace(section, view).first;
    }
    // Set on every pass, because a pinned header's rectangle changes with the offset even though
    // its section does not move.
    it->second->setFrame(rect);
}

void UITableView::placeVisibleViews() {
    auto source = dataSource();
    auto d = delegate();
    const CGRect b = bounds();
    // A width of at least 1 keeps the rectangle from being empty for lack of width while the table
    // has none yet.
    const CGRect sight{b.origin.x, b.origin.y, std::max<CGFloat>(b.size.width, 1), b.size.height};
    // Rows that left the view go back to the queue first, so the new ones can reuse them. A row
    // being edited stays, as on the platform: taking it from the window would end the editing.
    auto editing = std::dynamic_pointer_cast<UIView>(UIResponder::currentFirstResponder());
    for (auto it = visible_.begin(); it != visible_.end();) {
        const CGRect r = rectForRow(it->first);
        // A row that no longer exists has an empty rectangle, and then even a cell being edited
        // has to go.
        const bool edited = editing && !r.isEmpty() && editing->isDescendant(*it->second);
        if ((!r.intersects(sight) || r.isEmpty()) && !edited) {
            // The highlight has to be cleared while the cell is still in visible_, or
            // clearHighlight() could not find the cell and it would enter the queue highlighted.
            if (highlighted_ == it->first)
                clearHighlight();
            enqueue(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    bool remeasured = false;
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        const auto& layout = sections_[s];
        for (int r = 0; r < static_cast<int>(layout.rowTops.size()); ++r) {
            const CGRect rect = cellFrame(layout.rowTops[r], layout.rowHeights[r]);
            if (rect.isEmpty() || !rect.intersects(sight))
                continue;
            const IndexPath path(r, s);
            auto it = visible_.find(path);
            const bool fresh = it == visible_.end();
            if (fresh) {
                auto cell = source ? source->cellForRowAt(*this, path) : nullptr;
                // The row stays blank, and as it is not in visible_, the data source is asked for
                // it again on the next pass.
                if (!cell)
                    continue;
                // The selection is kept by index path, not by cell, so a reused cell has to take
                // on the state of its new row; this also covers rows selected while out of sight.
                cell->setSelected(selected_ == path, false);
                // Its data source has just filled it in: its parts are placed again.
                cell->setNeedsLayout();
                insertSubview(cell, 0);
                // Recorded before willDisplay() is called, so that the delegate can already find
                // the cell with cellForRow() or indexPath().
                it = visible_.emplace(path, cell).first;
            }
            UITableViewCell& cell = *it->second;
            cell.setLook(lookFor(path));
            if (style_ == Style::insetGrouped) {
                const auto corners = metrics().roundedCorners(r, static_cast<int>(layout.rowTops.size()));
                // Passes run on every scroll step, so layer properties that already hold the right
                // values are left alone.
                if (cell.layer().maskedCorners() != corners ||
                    cell.layer().cornerRadius() != UITableViewStyleMetrics::insetGroupedCornerRadius) {
                    cell.layer().setCornerRadius(UITableViewStyleMetrics::insetGroupedCornerRadius);
                    cell.layer().setMaskedCorners(corners);
                }
                if (!cell.clipsToBounds())
                    cell.setClipsToBounds(true);
            }
            cell.setFrame(rect);
            // The delegate is told once the frame is set but before the cell is measured, so
            // changes it makes to the cell count toward an automatic height.
            if (fresh && d)
                d->willDisplay(*this, cell, path);
            if (fresh && !measured_.count(path) && hasAutomaticHeight(path)) {
                // Rounded up to whole points: 59.3 becomes 60. Against an estimate of 44 that sets
                // `remeasured`. A result of 0 means the cell gives no height; the estimate is then
                // stored as the measure, so the row is not measured again.
                const CGFloat fits = std::ceil(cell.sizeThatFits({rect.width(), 0}).height);
                measured_[path] = fits > 0 ? fits : rect.height();
                remeasured = remeasured || (fits > 0 && fits != rect.height());
            }
        }
        // Headers and footers go over the rows, the pinned plain header too.
        placeSupplementary(true, s, pinnedHeaderRect(s), sight);
        placeSupplementary(false, s, {0, layout.footerTop, b.size.width, layout.footerHeight}, sight);
    }
    // Rows that measured other than their estimate move the rows after them; the second pass
    // only places (every shown row has its measure by then, or comes new into view).
    if (remeasured) {
        // Each repeat follows at least one row that gained its first measure, and a row with a
        // measure is not measured again, so the repeats come to an end.
        computeLayout();
        placeVisibleViews();
    }
}

int UITableView::numberOfSections() const {
    // Counts come from the last computed layout, not from the data source. Before the first load
    // they are 0, and after the data changes they still describe the old state, which
    // updateFault() relies on.
    return static_cast<int>(sections_.size());
}

int UITableView::numberOfRows(int inSection) const {
    if (inSection < 0 || inSection >= numberOfSections())
        return 0;
    return static_cast<int>(sections_[inSection].rowTops.size());
}

CGRect UITableView::rectForRow(const IndexPath& at) const {
    // An index path outside the layout gives an empty rectangle, which callers take to mean that
    // there is no such row.
    if (at.row() < 0 || at.row() >= numberOfRows(at.section()))
        return {};
    const auto& layout = sections_[at.section()];
    return cellFrame(layout.rowTops[at.row()], layout.rowHeights[at.row()]);
}

CGRect UITableView::rectForHeader(int inSection) const {
    if (inSection < 0 || inSection >= numberOfSections())
        return {};
    const auto& layout = sections_[inSection];
    // This is the header's place in the content; where a plain table currently pins it is a matter
    // for pinnedHeaderRect().
    return {0, layout.headerTop, bounds().size.width, layout.headerHeight};
}

CGRect UITableView::rectForFooter(int inSection) const {
    if (inSection < 0 || inSection >= numberOfSections())
        return {};
    const auto& layout = sections_[inSection];
    return {0, layout.footerTop, bounds().size.width, layout.footerHeight};
}

CGRect UITableView::rectForSection(int section) const {
    if (section < 0 || section >= numberOfSections())
        return {};
    const auto& layout = sections_[section];
    return {0, layout.headerTop, bounds().size.width,
            layout.footerTop + layout.footerHeight - layout.headerTop};
}

std::optional<IndexPath> UITableView::indexPathForRow(CGPoint at) const {
    for (int s = 0; s < numberOfSections(); ++s) {
        const auto& layout = sections_[s];
        // Points in a footer fall outside this range and match no section.
        if (at.y < layout.headerTop || at.y >= layout.footerTop)
            continue;
        // Finds the first row that starts below the point; the row before it is the candidate.
        // With tops 128 and 172, y = 150 stops at the second, giving row 0, while y = 110 stops at
        // the first, meaning the point is in the header. Where a row of no height shares its top
        // with the next one, the later row is chosen.
        auto row = std::upper_bound(layout.rowTops.begin(), layout.rowTops.end(), at.y);
        if (row == layout.rowTops.begin())
            return std::nullopt;
        const IndexPath path(static_cast<int>(row - layout.rowTops.begin()) - 1, s);
        // The search looked at y alone; the full rectangle also rules out points beside a cell
        // narrower than the table.
        return rectForRow(path).contains(at) ? std::optional(path) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<IndexPath> UITableView::indexPath(const UITableViewCell& forCell) const {
    for (const auto& [path, cell] : visible_)
        if (cell.get() == &forCell)
            return path;
    return std::nullopt;
}

std::shared_ptr<UITableViewCell> UITableView::cellForRow(const IndexPath& at) const {
    // Answers only for rows that have a cell at the moment; a row out of sight gives null even
    // though it exists.
    auto it = visible_.find(at);
    return it == visible_.end() ? nullptr : it->second;
}

std::shared_ptr<UIView> UITableView::headerView(int forSection) const {
    auto it = headers_.find(forSection);
    return it == headers_.end() ? nullptr : it->second;
}

std::shared_ptr<UIView> UITableView::footerView(int forSection) const {
    auto it = footers_.find(forSection);
    return it == footers_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const {
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (const auto& [path, cell] : visible_)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> UITableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    // visible_ is ordered by index path, so the result runs in that order and matches
    // visibleCells() entry by entry.
    for (const auto& [path, cell] : visible_)
        paths.push_back(path);
    return paths;
}

void UITableView::scrollToRow(const IndexPath& at, ScrollPosition position, bool animated) {
    // A call may come before the first layout pass, when there would be no row rectangles to
    // scroll to.
    ensureLoaded();
    const CGRect r = rectForRow(at);
    if (r.isEmpty())
        return;
    const CGFloat height = bounds().size.height;
    CGFloat y = contentOffset().y;
    const UIEdgeInsets inset = adjustedContentInset();
    // For a view 600 high with insets of 64 and 34 and a row from 1000 to 1044, top gives 936,
    // middle 722 and bottom 478. `none` moves only if the row is partly or wholly hidden, and then
    // just far enough to bring it clear of the nearer inset.
    switch (position) {
    case ScrollPosition::top:
        y = r.minY() - inset.top;
        break;
    case ScrollPosition::middle:
        y = r.midY() - height / 2;
        break;
    case ScrollPosition::bottom:
        y = r.maxY() - height + inset.bottom;
        break;
    case ScrollPosition::none:
        if (r.minY() < y + inset.top)
            y = r.minY() - inset.top;
        else if (r.maxY() > y + height - inset.bottom)
            y = r.maxY() - height + inset.bottom;
        break;
    }
    // A row near an end cannot always reach the requested position; the content stops at the last
    // offset where it can rest.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

// Updates.

void UITableView::insertRows(const std::vector<IndexPath>& at, RowAnimation with) {
    PendingUpdate update;
    // Inserted paths name positions after the update, deleted paths positions before it;
    // applyUpdate() combines them on that basis. The data source must already hold the new rows,
    // because its counts are checked at once.
    update.inserted = at;
    update.animation = with;
    applyUpdate(std::move(update));
}

void UITableView::deleteRows(const std::vector<IndexPath>& at, RowAnimation with) {
    PendingUpdate update;
    update.deleted = at;
    update.animation = with;
    applyUpdate(std::move(update));
}

void UITableView::reloadRows(const std::vector<IndexPath>& at, RowAnimation) {
    ensureLoaded();
    for (const auto& path : at)
        measured_.erase(path);
    for (const auto& path : at)
        if (auto it = visible_.find(path); it != visible_.end()) {
            // Taking the cell out of visible_ makes the row count as new in placeVisibleViews(),
            // which then asks the data source for it. Rows out of sight need no more than their
            // measure dropped.
            enqueue(it->second);
            visible_.erase(it);
        }
    computeLayout();
    placeVisibleViews();
}

void UITableView::beginUpdates() {
    // While the depth is above zero applyUpdate() only collects; pairs may be nested and the
    // outermost endUpdates() applies everything.
    ++updateDepth_;
}

void UITableView::endUpdates() {
    // An endUpdates() without a matching begin is ignored, and an inner one merely lowers the
    // depth.
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    PendingUpdate update = std::move(pending_);
    // Emptied before the update is applied, so that a batch started from a data source or delegate
    // callback begins with a clean slate.
    pending_ = {};
    if (update.deleted.empty() && update.inserted.empty())
        update.animation = RowAnimation::automatic;
    applyUpdate(std::move(update));
}

std::string UITableView::updateFault(const std::set<IndexPath>& deleted,
                                     const std::map<int, std::vector<int>>& inserted) {
    // Holds the data source's new counts against the old layout and returns an empty string when
    // they agree. A section of 5 rows with 2 deleted and 1 inserted must now have 4.
    auto source = dataSource();
    const int sections = source ? std::max(0, source->numberOfSections(*this)) : 0;
    if (sections != numberOfSections())
        return "the number of sections changed from " + std::to_string(numberOfSections()) + " to " +
               std::to_string(sections);
    for (int s = 0; s < sections; ++s) {
        const int before = numberOfRows(s);
        const auto removed = std::count_if(deleted.begin(), deleted.end(), [&](const IndexPath& p) {
            // Only rows that existed count as removed, and the set counts a path listed twice
            // once. Inserted paths are counted as often as they are listed.
            return p.section() == s && p.row() >= 0 && p.row() < before;
        });
        const auto found = inserted.find(s);
        const auto added = found == inserted.end() ? 0 : found->second.size();
        const int after = std::max(0, source->numberOfRowsInSection(*this, s));
        if (after != before - static_cast<int>(removed) + static_cast<int>(added))
            return "section " + std::to_string(s) + " has " + std::to_string(after) +
                   " rows after the update, " + std::to_string(before) + " before, with " +
                   std::to_string(added) + " inserted and " + std::to_string(removed) + " deleted";
    }
    return {};
}

void UITableView::applyUpdate(PendingUpdate update) {
    if (updateDepth_ > 0) {
        pending_.deleted.insert(pending_.deleted.end(), update.deleted.begin(), update.deleted.end());
        pending_.inserted.insert(pending_.inserted.end(), update.inserted.begin(), update.inserted.end());
        // A call with `none` leaves the animation chosen earlier in the batch in place; otherwise
        // the last one given applies to the whole batch.
        if (update.animation != RowAnimation::none)
            pending_.animation = update.animation;
        return;
    }
    // There is no old layout to carry over, and a reload reads the data source in its new state
    // anyway.
    if (!loaded_) {
        reloadData();
        return;
    }
    // Done before visible_ gets its new keys, while highlighted_ still names the right cell.
    clearHighlight();
    const std::set<IndexPath> deleted(update.deleted.begin(), update.deleted.end());
    std::map<int, std::vector<int>> inserted;
    for (const auto& path : update.inserted)
        inserted[path.section()].push_back(path.row());
    for (auto& [section, rows] : inserted)
        std::sort(rows.begin(), rows.end());
    if (const std::string fault = updateFault(deleted, inserted); !fault.empty()) {
        platform::consoleLine("Table view: invalid update (" + fault + "); the table reloads its data");
        // With counts that do not add up, rows could not be matched to their old cells, so the
        // table starts over without animation.
        reloadData();
        return;
    }
    // Where a row that stays goes: up by the deleted rows before it, down by the inserted ones.
    auto moved = [&](const IndexPath& p) -> std::optional<IndexPath> {
        if (deleted.count(p))
            return std::nullopt;
        // With row 1 deleted and rows 0 and 3 inserted, old row 3 first drops to 2, the insertion
        // at 0 lifts it to 3, and the one at 3 lifts it to 4. Taken in the order 3, 0 it would
        // stop at 3, on top of an inserted row.
        int row =
            p.row() - static_cast<int>(std::count_if(deleted.begin(), deleted.end(), [&](const IndexPath& d) {
                return d.section() == p.section() && d.row() < p.row();
            }));
        if (auto it = inserted.find(p.section()); it != inserted.end())
            for (int added : it->second)
                if (added <= row)
                    ++row;
        return IndexPath(row, p.section());
    };
    const bool animated = update.animation != RowAnimation::none && UIView::areAnimationsEnabled();
    std::map<IndexPath, std::shared_ptr<UITableViewCell>> kept;
    std::map<const UIView*, CGRect> before;
    for (auto& [path, cell] : visible_) {
        if (auto to = moved(path)) {
            kept[*to] = cell;
            before[cell.get()] = cell->frame();
        } else if (animated) {
            // The cell leaves visible_ but stays in the table until its fade ends, so it is not
            // available for reuse during this update.
            fadeOut(cell);
        } else {
            enqueue(cell);
        }
    }
    // Surviving cells now stand under their new paths, so placeVisibleViews() moves them instead
    // of asking the data source for them.
    visible_ = std::move(kept);
    std::map<IndexPath, CGFloat> measures;
    for (const auto& [path, height] : measured_)
        if (auto to = moved(path))
            measures[*to] = height;
    // Heights travel with their rows; left under the old paths they would be applied to other
    // rows.
    measured_ = std::move(measures);
    if (selected_)
        selected_ = moved(*selected_);
    for (auto* views : {&headers_, &footers_})
        for (auto& [section, view] : *views)
            before[view.get()] = view->frame();
    computeLayout();
    placeVisibleViews();
    if (animated)
        slideIntoPlace(before);
}

void UITableView::fadeOut(const std::shared_ptr<UITableViewCell>& cell) {
    // A deleted row fades where it was, then goes back to the queue.
    std::weak_ptr<NSObject> weakTable = weak_from_this();
    UIView::animate(
        updateAnimationDuration, [cell] { cell->setAlpha(0); },
        [weakTable, cell](bool) {
            // Restored even if the table is gone by now, and before the cell is queued: its next
            // row would otherwise be invisible.
            cell->setAlpha(1);
            auto table = std::static_pointer_cast<UITableView>(weakTable.lock());
            // A weak reference keeps the animation from prolonging the table's life, and a cell
            // that the table shows again by now must not be queued while in use.
            if (table && !table->indexPath(*cell))
                table->enqueue(cell);
        });
}

void UITableView::slideIntoPlace(const std::map<const UIView*, CGRect>& before) {
    // Everything has landed; the views that were on screen go back to where they were and
    // slide, the new rows fade in.
    std::vector<std::pair<std::shared_ptr<UIView>, CGRect>> slides;
    std::vector<std::shared_ptr<UIView>> fades;
    auto take = [&](const std::shared_ptr<UIView>& view, bool row) {
        if (auto it = before.find(view.get()); it != before.end()) {
            // The landing frame is saved before the view is put back to its old one, since it is
            // the target of the animation.
            slides.emplace_back(view, view->frame());
            view->setFrame(it->second);
        } else if (row) {
            // Only rows fade in. A header or footer that was not there before simply appears in
            // its place.
            view->setAlpha(0);
            fades.push_back(view);
        }
    };
    for (auto& [path, cell] : visible_)
        take(cell, true);
    for (auto* views : {&headers_, &footers_})
        for (auto& [section, view] : *views)
            take(view, false);
    // The closure holds the views themselves, so they live at least as long as it does.
    UIView::animate(updateAnimationDuration, [slides, fades] {
        for (const auto& [view, frame] : slides)
            view->setFrame(frame);
        for (const auto& view : fades)
            view->setAlpha(1);
    });
}

// Selection.

void UITableView::selectRow(const std::optional<IndexPath>& at, bool animated,
                            ScrollPosition scrollPosition) {
    // Selecting in code tells the delegate nothing; only the touch path in touchesEnded() does. An
    // empty path just clears the selection.
    if (selected_)
        if (auto cell = cellForRow(*selected_))
            cell->setSelected(false, animated);
    // Stored even when the row has no cell; placeVisibleViews() applies it once the row comes into
    // sight.
    selected_ = at;
    if (!at)
        return;
    if (auto cell = cellForRow(*at))
        cell->setSelected(true, animated);
    if (scrollPosition != ScrollPosition::none)
        scrollToRow(*at, scrollPosition, animated);
}

void UITableView::deselectRow(const IndexPath& at, bool animated) {
    // Holds for a table without a selection as well, since an empty optional equals no index path.
    if (selected_ != at)
        return;
    if (auto cell = cellForRow(at))
        cell->setSelected(false, animated);
    selected_.reset();
}

void UITableView::clearHighlight() {
    if (!highlighted_)
        return;
    // If the highlighted row has no cell any more, forgetting the path is enough.
    if (auto cell = cellForRow(*highlighted_))
        cell->setHighlighted(false, false);
    highlighted_.reset();
}

void UITableView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    // A new width changes cell frames and may change automatic heights, so it takes a full reload;
    // otherwise placing against the current bounds will do.
    if (!loaded_ || contentSize().width != bounds().size.width)
        reloadData();
    else
        placeVisibleViews();
}

void UITableView::didScroll() {
    UIScrollView::didScroll();
    // The filler separators are drawn by the table itself, in the place the rows leave.
    if (showsFillerSeparators() && contentSize().height < contentOffset().y + bounds().size.height)
        setNeedsDisplay();
    // Before the first load there are no positions to place by, and the pending layout pass places
    // everything.
    if (loaded_)
        placeVisibleViews();
}

void UITableView::touchesBegan(const UITouchList& touches, UIEvent* event) {
    UIScrollView::touchesBegan(touches, event);
    if (!allowsSelection_ || touches.empty())
        return;
    // A new touch replaces whatever highlight is left, so at most one row is highlighted.
    clearHighlight();
    auto path = indexPathForRow(touches.front()->location(this));
    auto cell = path ? cellForRow(*path) : nullptr;
    if (!cell || cell->selectionStyle() == UITableViewCell::SelectionStyle::none)
        return;
    cell->setHighlighted(true, false);
    // Recorded only for a row whose cell really shows a highlight, so clearHighlight() undoes
    // exactly what was done here.
    highlighted_ = path;
}

void UITableView::touchesMoved(const UITouchList& touches, UIEvent* event) {
    UIScrollView::touchesMoved(touches, event);
    // Once the finger scrolls the content the touch is no longer a tap, so the row stops looking
    // pressed.
    if (isDragging())
        clearHighlight();
}

void UITableView::touchesCancelled(const UITouchList& touches, UIEvent* event) {
    UIScrollView::touchesCancelled(touches, event);
    clearHighlight();
}

void UITableView::touchesEnded(const UITouchList& touches, UIEvent* event) {
    // Read before the base class handles the lift, which ends the drag; afterwards a scroll would
    // look like a tap and select a row.
    const bool dragged = isDragging();
    UIScrollView::touchesEnded(touches, event);
    clearHighlight();
    if (dragged || !allowsSelection_ || touches.empty())
        return;
    // A delegate may release the last outside reference to the table from one of the calls below;
    // this one keeps it alive until the method returns.
    auto self = shared_from_this();
    auto path = indexPathForRow(touches.front()->location(this));
    if (!path)
        return;
    auto d = delegate();
    if (selected_ && selected_ != path) {
        // Copied, because deselectRow() resets selected_ and the delegate still has to be told
        // which row it was.
        const IndexPath previous = *selected_;
        deselectRow(previous, false);
        if (d)
            d->didDeselectRowAt(*this, previous);
    }
    auto cell = cellForRow(*path);
    // A cell whose selection style is `none` is not marked as selected, yet the delegate hears of
    // the tap all the same. Tapping the selected row again skips the deselection and reports it
    // once more.
    if (cell && cell->selectionStyle() != UITableViewCell::SelectionStyle::none)
        selectRow(path, false, ScrollPosition::none);
    if (d)
        d->didSelectRowAt(*this, *path);
}
