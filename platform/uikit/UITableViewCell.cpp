/*
 * Runs one table row: it builds the row's standard parts on demand, lays them out by style, and
 * keeps the highlight behind the content. Getters create labels, image view and highlight on first
 * use, so the layout and measuring code tests the fields directly instead of calling them. Views
 * the cell adds for itself go through addPart, which marks them so that didAddSubview does not
 * hand them to the content view. The table's look supplies margin, separators and background, and
 * a cell's own inset or background takes precedence. Each layout pass places the accessory first,
 * then the content beside it, then the standard parts, and last the separators, which may depend
 * on the text's position.
 */
#include "platform/uikit/UITableViewCell.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCellAccessory.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>
#include <cmath>

ZB_REGISTER_CLASS(UITableViewCell, UIView) {
    using namespace platform::nib;
    c.property("reuseIdentifier",
               [](UITableViewCell& v, const Value& x) { v.setReuseIdentifier(stringValue(x)); });
    c.property("selectionStyle", [](UITableViewCell& v, const Value& x) {
        v.setSelectionStyle(enumValue<UITableViewCell::SelectionStyle>(
            x, {{"none", UITableViewCell::SelectionStyle::none},
                {"blue", UITableViewCell::SelectionStyle::blue},
                {"gray", UITableViewCell::SelectionStyle::gray},
                {"default", UITableViewCell::SelectionStyle::default_}}));
    });
    c.property("accessoryType", [](UITableViewCell& v, const Value& x) {
        v.setAccessoryType(enumValue<UITableViewCell::AccessoryType>(
            x, {{"none", UITableViewCell::AccessoryType::none},
                {"disclosureIndicator", UITableViewCell::AccessoryType::disclosureIndicator},
                {"checkmark", UITableViewCell::AccessoryType::checkmark}}));
    });
}

namespace {

// Room between the content and the accessory.
constexpr CGFloat accessoryGap = 6;
// The gap between the text and the detail of a subtitle cell.
constexpr CGFloat subtitleGap = 2;
// A floor for measured heights only: sizeThatFits applies it when a label has text, and layout
// never enforces it.
constexpr CGFloat minimumRowHeight = 44;

// One device pixel in points: 0.5 at scale 2, about 0.33 at scale 3. Scales under 1 count as 1,
// which also rules out a division by zero.
CGFloat hairline() {
    return 1 / std::max<CGFloat>(1, UIScreen::main()->scale());
}

// No background and not opaque, so the cell's background and the highlight behind the content show
// through the text.
std::shared_ptr<UILabel> makeLabel(std::shared_ptr<UIFont> font, std::shared_ptr<UIColor> color) {
    auto label = std::make_shared<UILabel>();
    label->setFont(std::move(font));
    label->setTextColor(std::move(color));
    label->setBackgroundColor(nullptr);
    label->setOpaque(false);
    return label;
}

// A missing, hidden or empty label takes no room in measuring, so it adds neither height nor a
// gap.
bool showsText(const std::shared_ptr<UILabel>& label) {
    return label && !label->isHidden() && label->text() && !label->text()->empty();
}

} // namespace

UITableViewCell::UITableViewCell() = default;

UITableViewCell::UITableViewCell(Style style, const std::string& reuseIdentifier)
    : style_(style)
    , reuseIdentifier_(reuseIdentifier) {}

// Asking for the label creates it and adds it to the content view, so code that only wants to know
// whether one exists must test textLabel_.
const std::shared_ptr<UILabel>& UITableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = makeLabel(UIFont::systemFont(17), UIColor::label());
        if (style_ == Style::value2) {
            textLabel_->setFont(UIFont::systemFont(12, UIFont::Weight::semibold));
            textLabel_->setTextColor(UIColor::systemBlue());
            textLabel_->setTextAlignment(NSTextAlignment::right);
        }
        contentView()->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<UILabel> UITableViewCell::detailTextLabel() {
    if (style_ == Style::default_)
        return nullptr;
    if (!detailTextLabel_) {
        switch (style_) {
        case Style::value1:
            detailTextLabel_ = makeLabel(UIFont::systemFont(17), UIColor::secondaryLabel());
            detailTextLabel_->setTextAlignment(NSTextAlignment::right);
            break;
        case Style::value2:
            detailTextLabel_ = makeLabel(UIFont::systemFont(15), UIColor::label());
            break;
        // Only the subtitle style gets here, as the default style has already returned.
        default:
            detailTextLabel_ = makeLabel(UIFont::systemFont(12), UIColor::secondaryLabel());
            break;
        }
        contentView()->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

const std::shared_ptr<UIImageView>& UITableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<UIImageView>();
        imageView_->setContentMode(UIViewContentMode::scaleAspectFit);
        contentView()->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

// The flag must be up during the insertion, because didAddSubview would otherwise adopt the part
// into the content view. An index past the end is clamped to the end.
void UITableViewCell::addPart(const std::shared_ptr<UIView>& part, std::size_t index) {
    addingPart_ = true;
    insertSubview(part, std::min(index, subviews().size()));
    addingPart_ = false;
}

void UITableViewCell::setAccessoryType(AccessoryType type) {
    accessoryType_ = type;
    if (glyph_)
        glyph_->removeFromSuperview();
    glyph_.reset();
    if (type != AccessoryType::none)
        glyph_ = std::make_shared<UITableViewCellAccessory>(type == AccessoryType::checkmark
                                                                ? UITableViewCellAccessory::Glyph::checkmark
                                                                : UITableViewCellAccessory::Glyph::chevron);
    // With a custom accessory view in place the new glyph is only kept, not added;
    // setAccessoryView adds it once that view is taken away.
    if (glyph_ && !accessoryView_)
        addPart(glyph_, subviews().size());
    setNeedsLayout();
}

void UITableViewCell::setAccessoryView(std::shared_ptr<UIView> view) {
    if (accessoryView_)
        accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_) {
        if (glyph_)
            glyph_->removeFromSuperview();
        addPart(accessoryView_, subviews().size());
    } else if (glyph_) {
        addPart(glyph_, subviews().size());
    }
    setNeedsLayout();
}

UIView* UITableViewCell::shownAccessory() const {
    if (accessoryView_)
        return accessoryView_.get();
    return glyph_.get();
}

void UITableViewCell::setSeparatorInset(std::optional<UIEdgeInsets> inset) {
    separatorInset_ = inset;
    setNeedsLayout();
}

// The view is made hidden and without a superview; updateHighlight inserts it when it is first
// shown. It ignores touches, so they are not caught by the highlight.
const std::shared_ptr<UIView>& UITableViewCell::selectedBackgroundView() {
    if (!selectedBackground_) {
        selectedBackground_ = std::make_shared<UIView>();
        selectedBackground_->setBackgroundColor(UIColor::systemGray4());
        selectedBackground_->setHidden(true);
        selectedBackground_->setUserInteractionEnabled(false);
    }
    return selectedBackground_;
}

void UITableViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view) {
    if (selectedBackground_)
        selectedBackground_->removeFromSuperview();
    selectedBackground_ = std::move(view);
    // Brings the new view in line with the current state: inserted and shown if the cell is
    // highlighted, else hidden. After a null view, the default grey one is made again as soon as a
    // highlight is due.
    updateHighlight(false);
}

void UITableViewCell::setSelected(bool selected, bool animated) {
    selected_ = selected;
    updateHighlight(animated);
    setNeedsDisplay();
}

void UITableViewCell::setHighlighted(bool highlighted, bool animated) {
    highlighted_ = highlighted;
    updateHighlight(animated);
    setNeedsDisplay();
}

void UITableViewCell::updateHighlight(bool animated) {
    // Either state is enough, so ending a touch's highlight on a selected row leaves it lit. Of
    // the selection styles only none makes a difference here.
    const bool shown = (selected_ || highlighted_) && selectionStyle_ != SelectionStyle::none;
    // Numbers every change so that a late fade can tell it is outdated: if a fade starts as change
    // 5 and the row is selected again as change 6, the completion for 5 finds 6 and leaves the
    // highlight alone.
    const auto change = ++highlightChange_;
    // A cell that was never highlighted needs no background view, so none is created just to be
    // hidden.
    if (!shown && !selectedBackground_)
        return;
    auto background = selectedBackgroundView();
    if (shown) {
        // The highlight lies under the content, which needs the cell owned to be in place.
        if (!background->superview() && !weak_from_this().expired()) {
            content_.attach(*this);
            addPart(background, 0);
            background->setFrame(bounds());
        }
        // Stops a fade still under way before full opacity is restored.
        background->layer().removeAllAnimations();
        background->setHidden(false);
        background->setAlpha(1);
        return;
    }
    if (background->isHidden())
        return;
    if (!animated || !UIView::areAnimationsEnabled() || !background->superview()) {
        background->setHidden(true);
        return;
    }
    // Held weakly, so a running fade does not keep the cell alive; the background itself is held
    // until the fade is over.
    std::weak_ptr<NSObject> weakCell = weak_from_this();
    UIView::animate(
        deselectFadeDuration, [background] { background->setAlpha(0); },
        [weakCell, background, change](bool) {
            auto cell = std::static_pointer_cast<UITableViewCell>(weakCell.lock());
            if (cell && cell->highlightChange_ == change) {
                // Hidden before the opacity returns to 1, so the highlight does not flash up
                // again.
                background->setHidden(true);
                background->setAlpha(1);
            }
        });
}

// Clears the fields directly, so overrides of setSelected and setHighlighted are not called. A
// fade in progress is cut short and its completion outdated. Texts, image and accessory stay as
// they were, so whoever reuses the cell must set them again.
void UITableViewCell::prepareForReuse() {
    selected_ = false;
    highlighted_ = false;
    updateHighlight(false);
}

void UITableViewCell::setLook(UITableViewCellLook look) {
    // Colours are compared as pointers, so an equal colour in another object still counts as a
    // change.
    if (look == look_)
        return;
    look_ = std::move(look);
    // Calls the base class on purpose: the cell's own setter would mark the table's colour as the
    // cell's and block later looks.
    if (!ownBackground_)
        UIView::setBackgroundColor(look_.background);
    setNeedsLayout();
}

void UITableViewCell::setBackgroundColor(std::shared_ptr<UIColor> color) {
    // Set for good, and by a null colour too: from here on the table's look no longer changes the
    // background.
    ownBackground_ = true;
    UIView::setBackgroundColor(std::move(color));
}

CGRect UITableViewCell::accessoryFrame() const {
    const UIView* accessory = shownAccessory();
    if (!accessory)
        return {};
    // The glyph reports its own size, while a caller's view keeps the size of its current frame.
    // With a cell 320 wide, a margin of 16 and an accessory 10 wide, the left edge is at 294.
    const CGSize size = accessory == glyph_.get() ? glyph_->sizeThatFits({}) : accessory->frame().size;
    const CGRect b = bounds();
    return {b.width() - look_.margin - size.width, std::round((b.height() - size.height) / 2), size.width,
            size.height};
}

void UITableViewCell::layoutStandardParts(const CGRect& content) {
    const CGFloat m = look_.margin;
    const CGFloat h = content.height();
    // The content already ends at the accessory's left edge, so only the small gap is left free
    // there. In the example of a 294 wide content the parts end at 288; without an accessory, at
    // 320 - 16 = 304.
    const CGFloat trailing = content.width() - (shownAccessory() ? accessoryGap : m);
    CGFloat x = m;
    if (imageView_ && imageView_->image()) {
        CGSize size = imageView_->image()->size();
        // Leaves 4 points above and below the image. In a row 44 high, a 72 by 72 image shrinks to
        // 36 by 36 and the text starts at 16 + 36 + 16 = 68; smaller images are not enlarged.
        const CGFloat limit = std::max<CGFloat>(0, h - 8);
        if (size.height > limit && size.height > 0)
            size = {size.width * limit / size.height, limit};
        imageView_->setFrame({m, std::round((h - size.height) / 2), size.width, size.height});
        x = m + size.width + m;
    } else if (imageView_) {
        imageView_->setFrame({});
    }
    if (!textLabel_ && !detailTextLabel_)
        return;
    auto fits = [](const std::shared_ptr<UILabel>& label, CGFloat width) {
        return showsText(label) ? label->sizeThatFits({std::max<CGFloat>(0, width), 10000}) : CGSize{};
    };
    switch (style_) {
    case Style::default_:
        if (textLabel_)
            textLabel_->setFrame({x, 0, std::max<CGFloat>(0, trailing - x), h});
        break;
    case Style::value1: {
        // The detail gets its natural width up to half the room. From 16 to 304 that is at most
        // 144; a detail 100 wide sits at 204 and leaves the text 304 - 100 - 8 - 16 = 180.
        const CGFloat detail = showsText(detailTextLabel_)
                                   ? std::min(fits(detailTextLabel_, trailing - x).width, (trailing - x) / 2)
                                   : 0;
        if (detailTextLabel_)
            detailTextLabel_->setFrame({trailing - detail, 0, detail, h});
        if (textLabel_)
            textLabel_->setFrame(
                {x, 0, std::max<CGFloat>(0, trailing - detail - (detail > 0 ? 8 : 0) - x), h});
        break;
    }
    case Style::value2: {
        // The text takes a fixed quarter of the content width, so details line up from row to row:
        // at width 320 the column is 80 and the detail starts at 16 + 80 + 6 = 102.
        const CGFloat column = std::round(content.width() * 0.25);
        if (textLabel_)
            textLabel_->setFrame({x, 0, column, h});
        if (detailTextLabel_)
            detailTextLabel_->setFrame(
                {x + column + 6, 0, std::max<CGFloat>(0, trailing - x - column - 6), h});
        break;
    }
    case Style::subtitle: {
        const CGFloat width = std::max<CGFloat>(0, trailing - x);
        const CGFloat text = fits(textLabel_, width).height, detail = fits(detailTextLabel_, width).height;
        // Both lines are centred as one block. With heights 20 and 14 the total is 36, so in a row
        // 44 high the text starts at 4 and the detail at 26. Without a detail the gap drops out
        // and the text alone is centred.
        const CGFloat total = text + (detail > 0 ? subtitleGap + detail : 0);
        const CGFloat top = std::round((h - total) / 2);
        if (textLabel_)
            textLabel_->setFrame({x, top, width, text});
        if (detailTextLabel_)
            detailTextLabel_->setFrame({x, top + text + subtitleGap, width, detail});
        break;
    }
    }
}

CGSize UITableViewCell::sizeThatFits(CGSize size) const {
    if (!showsText(textLabel_) && !showsText(detailTextLabel_))
        return {size.width, frame().height()};
    CGFloat width = size.width > 0 ? size.width : frame().width();
    // Must subtract the same margins and gap as accessoryFrame and layoutStandardParts, or text
    // would wrap differently when measured than when shown. The image counts at its full width,
    // even where layout scales it down.
    width -= 2 * look_.margin + (shownAccessory() ? accessoryFrame().width() + accessoryGap : 0);
    if (imageView_ && imageView_->image())
        width -= imageView_->image()->size().width + look_.margin;
    auto height = [&](const std::shared_ptr<UILabel>& label) {
        return showsText(label) ? label->sizeThatFits({std::max<CGFloat>(0, width), 10000}).height : 0;
    };
    CGFloat needed = height(textLabel_);
    // Stacked labels add up, labels side by side need only the taller one. Heights 20 and 14 give
    // 36 + 22 = 58 for a subtitle cell, but 20 + 22 = 42, raised to 44, for the others.
    if (style_ == Style::subtitle && showsText(detailTextLabel_))
        needed += subtitleGap + height(detailTextLabel_);
    else
        needed = std::max(needed, height(detailTextLabel_));
    return {size.width, std::max(minimumRowHeight, std::ceil(needed + 22))};
}

void UITableViewCell::layoutSubviews() {
    content_.fill(*this);
    const CGRect b = bounds();
    CGFloat contentWidth = b.width();
    if (UIView* accessory = shownAccessory()) {
        const CGRect frame = accessoryFrame();
        accessory->setFrame(frame);
        // The accessory's left edge is the content's width, so its frame has to be known before
        // the content view is sized.
        contentWidth = frame.minX();
    }
    contentView()->setFrame({0, 0, contentWidth, b.height()});
    // Has to come before the separators, whose inset may be read from the text label's new frame.
    layoutStandardParts(contentView()->bounds());
    if (selectedBackground_ && selectedBackground_->superview().get() == this)
        selectedBackground_->setFrame(b);

    UIEdgeInsets inset = separatorInset_.value_or(look_.separatorInset);
    // A standard cell with an image starts its separator under the text, as the platform's do.
    if (!separatorInset_ && textLabel_ && imageView_ && imageView_->image())
        inset.left = textLabel_->frame().minX();
    const CGFloat line = hairline();
    // Creates a line when it is first needed and afterwards hides it instead of removing it, so a
    // reused cell can switch its separators without rebuilding views.
    auto place = [&](std::shared_ptr<UIView>& view, bool shown, const CGRect& frame) {
        if (!shown) {
            if (view && !view->isHidden())
                view->setHidden(true);
            return;
        }
        if (!view) {
            view = std::make_shared<UIView>();
            view->setUserInteractionEnabled(false);
        }
        if (view->superview().get() != this)
            addPart(view, subviews().size());
        if (view->isHidden())
            view->setHidden(false);
        auto color = look_.separatorColor ? look_.separatorColor : UIColor::separator();
        if (view->backgroundColor() != color)
            view->setBackgroundColor(std::move(color));
        view->setFrame(frame);
    };
    // With insets of 16 and 0, a cell 320 by 44 at scale 2 gets a line at x 16, y 43.5, 304 wide
    // and 0.5 high. Insets wider than the cell give a width of 0.
    place(separator_, look_.separator,
          {inset.left, b.height() - line, std::max<CGFloat>(0, b.width() - inset.left - inset.right), line});
    place(topSeparator_, look_.topSeparator, {0, 0, b.width(), line});
    UIView::layoutSubviews();
}

void UITableViewCell::willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) {
    UIView::willMoveToSuperview(newSuperview);
    // The content view is attached here and not in the constructors, where no shared pointer owns
    // the cell yet.
    content_.attach(*this);
}

void UITableViewCell::didAddSubview(const std::shared_ptr<UIView>& subview) {
    UIView::didAddSubview(subview);
    // Any new part of the cell itself must be added with addPart; a plain addSubview on the cell
    // ends up in the content view.
    if (!addingPart_)
        content_.adopt(*this, subview);
}
