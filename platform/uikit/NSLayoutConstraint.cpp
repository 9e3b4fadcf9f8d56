#include "platform/uikit/NSLayoutConstraint.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/nib/NibValue.h"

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
    if (!b)
        return a;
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
    priority_ = priority;
    markLayout();
}

void NSLayoutConstraint::markLayout() const {
    if (!active_)
        return;
    // The views placed by this constraint are laid out by their superviews.
    for (const auto& item : {firstItem(), secondItem()}) {
        if (!item)
            continue;
        item->setNeedsLayout();
        if (auto parent = item->superview())
            parent->setNeedsLayout();
    }
}

void NSLayoutConstraint::setActive(bool active) {
    if (active == active_)
        return;
    auto self = sharedAs<NSLayoutConstraint>();
    if (!active) {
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
    for (const auto& item : {first, second})
        if (item && (item != host || !second))
            item->setTranslatesAutoresizingMaskIntoConstraints(false);
    active_ = true;
    installedOn_ = host;
    host->addConstraint(self);
    markLayout();
}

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
