/*
 * Turns a table style, a width and a margin into frames, default heights, colours and ready-made
 * title views. Cell frames are the base: footer measuring and title placement both start from
 * cellFrame() and take the margin off each side again. Heights and title views are computed
 * separately, so the constants and fonts they share must stay in step, or titles no longer fit the
 * space reserved for them. Nothing is cached; a new width needs a new object.
 */
#include "platform/uikit/UITableViewStyleMetrics.h"

#include "platform/foundation/Unicode.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewHeaderFooterView.h"

#include <algorithm>
#include <cmath>

namespace {

// The platform's section spacing: grouped sections stand apart by a header and a footer of
// 18 points (the first header 35), taller with a title; plain titles sit in a 28-point band.
constexpr CGFloat groupedSpacing = 18;
constexpr CGFloat groupedFirstSpacing = 35;
constexpr CGFloat groupedTitleHeader = 38;
constexpr CGFloat groupedFirstTitleHeader = 55;
constexpr CGFloat plainTitleHeight = 28;
// A grouped header's title stands this far above the first row; a footer's below the last.
constexpr CGFloat titleGapToRows = 7;
constexpr CGFloat footerTitleTop = 8;

// Only plain headers get the larger semibold font; plain footers and both grouped styles use 13
// points. Measuring and drawing both take their font from here.
std::shared_ptr<UIFont> titleFont(UITableView::Style style, bool header) {
    if (style == UITableView::Style::plain && header)
        return UIFont::systemFont(15, UIFont::Weight::semibold);
    return UIFont::systemFont(13);
}

// Wraps the text over as many lines as it needs and rounds up, so that a fractional height does
// not cut the last line. The width is raised to at least 1 because a narrow table can leave
// nothing, or less than nothing, between the margins.
CGFloat textHeight(const std::string& text, const std::shared_ptr<UIFont>& font, CGFloat width) {
    UILabel label;
    label.setFont(font);
    label.setNumberOfLines(0);
    label.setText(text);
    return std::ceil(label.sizeThatFits({std::max<CGFloat>(1, width), 10000}).height);
}

} // namespace

UITableViewStyleMetrics::UITableViewStyleMetrics(UITableView::Style style, CGFloat width, CGFloat margin)
    : style_(style)
    , width_(width)
    , margin_(margin) {}

std::shared_ptr<UIColor> UITableViewStyleMetrics::tableBackground() const {
    return style_ == UITableView::Style::plain ? UIColor::systemBackground()
                                               : UIColor::systemGroupedBackground();
}

CGRect UITableViewStyleMetrics::cellFrame(CGFloat top, CGFloat height) const {
    if (style_ != UITableView::Style::insetGrouped)
        return {0, top, width_, height};
    // With width 375 and margin 16 the cell starts at 16 and is 343 wide; a table narrower than
    // its two margins gives width 0.
    return {margin_, top, std::max<CGFloat>(0, width_ - 2 * margin_), height};
}

CGFloat UITableViewStyleMetrics::headerHeight(int section, bool titled) const {
    if (style_ == UITableView::Style::plain)
        return titled ? plainTitleHeight : 0;
    if (titled)
        return section == 0 ? groupedFirstTitleHeader : groupedTitleHeader;
    return section == 0 ? groupedFirstSpacing : groupedSpacing;
}

CGFloat UITableViewStyleMetrics::footerHeight(const std::optional<std::string>& title) const {
    // The same text width as in titleView(): for inset grouped at width 375 and margin 16, 343 -
    // 32 = 311. If the two differed, the title could wrap to more lines than were measured.
    const CGFloat width = cellFrame(0, 0).width() - 2 * margin_;
    if (style_ == UITableView::Style::plain)
        return title ? std::max(plainTitleHeight, textHeight(*title, titleFont(style_, false), width) + 10)
                     : 0;
    if (title)
        return footerTitleTop + textHeight(*title, titleFont(style_, false), width) + groupedSpacing;
    return groupedSpacing;
}

UITableViewCellLook UITableViewStyleMetrics::look(int row, int rows, bool separators,
                                                  const UIEdgeInsets& separatorInset,
                                                  std::shared_ptr<UIColor> separatorColor) const {
    UITableViewCellLook look;
    look.margin = margin_;
    look.background = style_ == UITableView::Style::plain ? UIColor::systemBackground()
                                                          : UIColor::secondarySystemGroupedBackground();
    look.separatorColor = std::move(separatorColor);
    look.separatorInset = separatorInset;
    // A section with a single row is first and last at once, so in the grouped style it gets both
    // the top hairline and the full-width bottom one.
    const bool last = row == rows - 1;
    switch (style_) {
    case UITableView::Style::plain:
        look.separator = separators;
        break;
    case UITableView::Style::grouped:
        // A grouped section is closed by full-width hairlines above and below it.
        look.separator = separators;
        if (last)
            look.separatorInset = {};
        look.topSeparator = separators && row == 0;
        break;
    case UITableView::Style::insetGrouped:
        // The last row has no separator here, so three rows show two.
        look.separator = separators && !last;
        break;
    }
    return look;
}

// The style is not checked, so the caller decides whether rounding applies. A lone row gets all
// four corners, a middle row 0.
std::uint8_t UITableViewStyleMetrics::roundedCorners(int row, int rows) const {
    return (row == 0 ? layerMinXMinYCorner | layerMaxXMinYCorner : 0) |
           (row == rows - 1 ? layerMinXMaxYCorner | layerMaxXMaxYCorner : 0);
}

std::shared_ptr<UITableViewHeaderFooterView>
UITableViewStyleMetrics::titleView(bool header, const std::string& title, CGFloat height) const {
    auto view = std::make_shared<UITableViewHeaderFooterView>();
    const CGRect cell = cellFrame(0, 0);
    const CGFloat x = cell.minX() + margin_, width = std::max<CGFloat>(0, cell.width() - 2 * margin_);
    auto font = titleFont(style_, header);
    auto label = view->textLabel();
    label->setFont(font);
    label->setNumberOfLines(header ? 1 : 0);
    if (style_ == UITableView::Style::plain) {
        label->setText(title);
        label->setTextColor(header ? UIColor::label() : UIColor::secondaryLabel());
        if (header)
            view->setBackgroundColor(UIColor::secondarySystemBackground());
        view->setTextLabelFrame({x, 0, width, height});
        return view;
    }
    label->setTextColor(UIColor::secondaryLabel());
    if (header) {
        label->setText(platform::unicode::uppercased(title));
        // One line's height is enough because a grouped header title is limited to one line. With
        // height 38 and a line of 16, the label starts at 38 - 7 - 16 = 15.
        const CGFloat h = textHeight("X", font, width);
        view->setTextLabelFrame({x, height - titleGapToRows - h, width, h});
    } else {
        label->setText(title);
        view->setTextLabelFrame({x, footerTitleTop, width, textHeight(title, font, width)});
    }
    return view;
}
