#pragma once

#include "platform/foundation/Object.h"
#include "platform/uikit/Geometry.h"

#include <memory>
#include <string>
#include <vector>

class UIView;

// A relation between two attributes of views: first = second * multiplier + constant, held
// exactly at the required priority (1000) and as a wish below it. Active constraints are
// installed on the nearest common ancestor of their views, which owns them; changing one marks
// its views for layout, so the next layout pass moves them.
class NSLayoutConstraint : public NSObject {
    ZB_OBJECT(NSLayoutConstraint)
public:
    enum class Attribute {
        notAnAttribute,
        left,
        right,
        top,
        bottom,
        leading,
        trailing,
        width,
        height,
        centerX,
        centerY,
        // The same edges and centres of the item's layout margins (inside its safe area).
        leftMargin,
        rightMargin,
        topMargin,
        bottomMargin,
        leadingMargin,
        trailingMargin,
        centerXWithinMargins,
        centerYWithinMargins
    };
    enum class Relation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };
    static constexpr float required = 1000;
    static constexpr float defaultHigh = 750;
    static constexpr float defaultLow = 250;

    NSLayoutConstraint() = default;
    NSLayoutConstraint(const std::shared_ptr<UIView>& item, Attribute attribute, Relation relatedBy,
                       const std::shared_ptr<UIView>& toItem, Attribute toAttribute, CGFloat multiplier,
                       CGFloat constant);

    std::shared_ptr<UIView> firstItem() const { return firstItem_.lock(); }
    Attribute firstAttribute() const { return firstAttribute_; }
    std::shared_ptr<UIView> secondItem() const { return secondItem_.lock(); }
    Attribute secondAttribute() const { return secondAttribute_; }
    Relation relation() const { return relation_; }
    CGFloat multiplier() const { return multiplier_; }
    CGFloat constant() const { return constant_; }
    void setConstant(CGFloat constant);
    float priority() const { return priority_; }
    void setPriority(float priority);
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    bool isActive() const { return active_; }
    // Activating installs the constraint on the common ancestor of its items (and turns off
    // their autoresizing translation); deactivating removes it.
    void setActive(bool active);
    static void activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    static void deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

    // For interface files, which set the parts one by one before activating.
    void setFirstItem(const std::shared_ptr<UIView>& item) { firstItem_ = item; }
    void setFirstAttribute(Attribute attribute) { firstAttribute_ = attribute; }
    void setSecondItem(const std::shared_ptr<UIView>& item) { secondItem_ = item; }
    void setSecondAttribute(Attribute attribute) { secondAttribute_ = attribute; }
    void setRelation(Relation relation) { relation_ = relation; }
    void setMultiplier(CGFloat multiplier) { multiplier_ = multiplier; }
    // An item may stand for its view's safe area (the bounds less the safe-area insets)
    // instead of the view's own edges, as a safe-area layout guide does.
    bool firstItemIsSafeArea() const { return firstSafeArea_; }
    void setFirstItemIsSafeArea(bool safeArea) { firstSafeArea_ = safeArea; }
    bool secondItemIsSafeArea() const { return secondSafeArea_; }
    void setSecondItemIsSafeArea(bool safeArea) { secondSafeArea_ = safeArea; }

    // How the console names it: "UILabel.top == UIView.safeArea.top + 20", with the
    // identifier in front when it has one.
    std::string description() const;
    static const char* attributeName(Attribute attribute);

private:
    void markLayout() const;

    std::weak_ptr<UIView> firstItem_;
    Attribute firstAttribute_ = Attribute::notAnAttribute;
    std::weak_ptr<UIView> secondItem_;
    Attribute secondAttribute_ = Attribute::notAnAttribute;
    Relation relation_ = Relation::equal;
    CGFloat multiplier_ = 1;
    CGFloat constant_ = 0;
    float priority_ = required;
    std::string identifier_;
    bool active_ = false;
    bool firstSafeArea_ = false;
    bool secondSafeArea_ = false;
    std::weak_ptr<UIView> installedOn_;
};
