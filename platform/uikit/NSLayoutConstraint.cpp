/*
 * Holds one relation between view attributes and moves it into and out of the view tree.
 * Activation finds the nearest common ancestor of the items, hands the constraint to it and
 * remembers it weakly, so that deactivation can take the constraint back from the same host. While
 * active, a changed constant or priority marks the items and their superviews; the inline setters
 * in the header only store their value, so they belong before activation. The rest builds the text
 * that describes the relation.
 */
#include "platform/uikit/NSLayoutConstraint.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

ZB_REGISTER_CLASS(NSLayoutConstraint, NSObject) {
    using namespace platform::nib;
    c.property("constant", [](NSLayoutConstraint& k, const Value& x) { k.setConstant(numberValue(x)); });
    c.property("priority", [](NSLayoutConstraint& k, const Value& x) {
        k.setPriority(static_cast<float>(numberValue(x)));
    });
}

namespace {

// The nearest view that is `a` or an ancestor of it and also `b` or an ancestor of `b`.
std::shared_ptr<UIView> commonAncestor(const std::shared_ptr<UIView>& a, const std::shared_ptr<UIView>& b) {
    // A constraint on one view alone, such as a fixed width, is hosted by that view itself.
    if (!b)
        return a;
    // Climbing from `a` makes the first match the nearest one. For two siblings, `a` fails the
    // test and their parent passes; views in separate trees run out of superviews and give null.
    for (auto v = a; v; v = v->superview())
        if (v == b || b->isDescendant(*v))
            return v;
    return nullptr;
}

} // namespace

NSLayoutConstraint::NSLayoutConstraint(const std::shared_ptr<UIView>& item, Attribute attribute,
                                       Relation relatedBy, const std::shared_ptr<UIView>& toItem,
                                       Attribute toAttribute, CGFloat multiplier, CGFloat constant)
    : firstItem_(item)
    , firstAttribute_(attribute)
    , secondItem_(toItem)
    , secondAttribute_(toAttribute)
    , relation_(relatedBy)
    , multiplier_(multiplier)
    , constant_(constant) {}

void NSLayoutConstraint::setConstant(CGFloat constant) {
    if (constant_ == constant)
        return;
    constant_ = constant;
    markLayout();
}

void NSLayoutConstraint::setPriority(float priority) {
    // Clamping comes before the comparison, so 1200 on a required constraint becomes 1000 and
    // counts as no change, while 0 becomes 1.
    priority = std::clamp(priority, 1.0f, required);
    if (priority_ == priority)
        return;
    priority_ = priority;
    markLayout();
}

void NSLayoutConstraint::markLayout() const {
    if (!active_)
        return;
    // The views placed by this constraint are laid out by their superviews.
    for (const auto& item : {firstItem(), secondItem()}) {
        // Items are held weakly, so one may be gone, and a one-view constraint has no second.
        if (!item)
            continue;
        item->setNeedsUpdateConstraints();
        if (auto parent = item->superview())
            parent->setNeedsLayout();
    }
}

void NSLayoutConstraint::setActive(bool active) {
    // Also ends a nested call with the same value, since both branches below set `active_` before
    // they call the host.
    if (active == active_)
        return;
    // Keeps the constraint alive to the end of this call, even if the host held the last other
    // reference.
    auto self = sharedAs<NSLayoutConstraint>();
    if (!active) {
        // Must run before `active_` is cleared, because markLayout does nothing for an inactive
        // constraint.
        markLayout();
        active_ = false;
        if (auto host = installedOn_.lock())
            host->removeConstraint(self);
        installedOn_.reset();
        return;
    }
    auto first = firstItem(), second = secondItem();
    auto host = first ? commonAncestor(first, second) : nullptr;
    if (!host)
        return; // items in different trees (or none) cannot be related
    // When a subview is tied to its superview, the superview is the host and keeps its
    // autoresizing translation; only the subview loses it. With a single item the host is the
    // constrained view, so the `!second` test lets it be switched off too.
    for (const auto& item : {first, second})
        if (item && (item != host || !second))
            item->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Set before markLayout below, which would otherwise return at once.
    active_ = true;
    installedOn_ = host;
    host->addConstraint(self);
    markLayout();
}

// Goes in list order and skips null entries. One that finds no common ancestor stays inactive
// without stopping the rest.
void NSLayoutConstraint::activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& c : constraints)
        if (c)
            c->setActive(true);
}

void NSLayoutConstraint::deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& c : constraints)
        if (c)
            c->setActive(false);
}

const char* NSLayoutConstraint::attributeName(Attribute attribute) {
    switch (attribute) {
    case Attribute::notAnAttribute:
        return "notAnAttribute";
    case Attribute::left:
        return "left";
    case Attribute::right:
        return "right";
    case Attribute::top:
        return "top";
    case Attribute::bottom:
        return "bottom";
    case Attribute::leading:
        return "leading";
    case Attribute::trailing:
        return "trailing";
    case Attribute::width:
        return "width";
    case Attribute::height:
        return "height";
    case Attribute::centerX:
        return "centerX";
    case Attribute::centerY:
        return "centerY";
    case Attribute::leftMargin:
        return "leftMargin";
    case Attribute::rightMargin:
        return "rightMargin";
    case Attribute::topMargin:
        return "topMargin";
    case Attribute::bottomMargin:
        return "bottomMargin";
    case Attribute::leadingMargin:
        return "leadingMargin";
    case Attribute::trailingMargin:
        return "trailingMargin";
    case Attribute::centerXWithinMargins:
        return "centerXWithinMargins";
    case Attribute::centerYWithinMargins:
        return "centerYWithinMargins";
    }
    return "?";
}

namespace {

// `%g` keeps six significant digits and drops trailing zeros, so 20.0 reads "20" and 0.5 reads
// "0.5".
std::string number(CGFloat value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The tag tells apart views of one class: tag 7 on a UILabel gives "UILabel#7", and tag 0 adds
// nothing.
std::string itemName(const std::shared_ptr<UIView>& item, bool safeArea) {
    if (!item)
        return "(gone)";
    std::string name = item->className();
    if (item->tag() != 0)
        name += "#" + std::to_string(item->tag());
    return safeArea ? name + ".safeArea" : name;
}

} // namespace

std::string NSLayoutConstraint::description() const {
    std::string text = identifier_.empty() ? std::string() : "\"" + identifier_ + "\" ";
    text += itemName(firstItem(), firstSafeArea_) + "." + attributeName(firstAttribute_);
    text += relation_ == Relation::equal ? " == " : relation_ == Relation::lessThanOrEqual ? " <= " : " >= ";
    // The attribute counts as well as the item, so a second view that has been destroyed still
    // prints as "(gone).top" instead of turning the relation into a bare constant.
    bool hasSecond = !secondItem_.expired() || secondAttribute_ != Attribute::notAnAttribute;
    if (hasSecond) {
        text += itemName(secondItem(), secondSafeArea_) + "." + attributeName(secondAttribute_);
        if (multiplier_ != 1)
            text += " * " + number(multiplier_);
        // The sign becomes the operator and the magnitude follows, so -8 reads " - 8".
        if (constant_ != 0)
            text += (constant_ < 0 ? " - " : " + ") + number(std::abs(constant_));
    } else {
        text += number(constant_);
    }
    if (priority_ < required)
        text += " @" + number(priority_);
    return text;
}
