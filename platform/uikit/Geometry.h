/*
 * Plain value types for points, sizes, rectangles, affine transforms and insets. A rectangle may
 * carry a negative width or height; the min, max, width and height accessors normalise it, and the
 * hit tests, intersection and union build on those accessors. Equality compares the stored fields
 * exactly, so two rectangles covering the same area can still be unequal.
 */
#pragma once

#include <algorithm>
#include <cmath>

// Core Graphics geometry, in points.
using CGFloat = double;

struct CGPoint {
    CGFloat x = 0, y = 0;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width = 0, height = 0;
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;

    CGRect() = default;
    CGRect(CGPoint o, CGSize s) : origin(o), size(s) {}
    CGRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h) : origin{x, y}, size{w, h} {}
    static CGRect zero() { return {}; }

    // With origin.x 10 and width -4 the rectangle spans 6 to 10, so minX is 6 and maxX is 10.
    CGFloat minX() const { return std::min(origin.x, origin.x + size.width); }
    CGFloat minY() const { return std::min(origin.y, origin.y + size.height); }
    CGFloat maxX() const { return std::max(origin.x, origin.x + size.width); }
    CGFloat maxY() const { return std::max(origin.y, origin.y + size.height); }
    CGFloat midX() const { return origin.x + size.width / 2; }
    CGFloat midY() const { return origin.y + size.height / 2; }
    CGFloat width() const { return std::abs(size.width); }
    CGFloat height() const { return std::abs(size.height); }
    bool isEmpty() const { return size.width == 0 || size.height == 0; }

    // The low edges are inside and the high edges outside, so a point on the border shared by two
    // adjacent rectangles belongs to one of them.
    bool contains(CGPoint p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const CGRect& r) const {
        return minX() < r.maxX() && r.minX() < maxX() && minY() < r.maxY() && r.minY() < maxY();
    }
    CGRect intersection(const CGRect& r) const {
        CGFloat x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
        CGFloat x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
        // Rectangles that merely touch share no area and give the zero rectangle, not a sliver
        // placed at the shared edge.
        if (x1 <= x0 || y1 <= y0)
            return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    CGRect unionWith(const CGRect& r) const {
        // An empty rectangle is skipped, otherwise a zero one would stretch the union to the point
        // 0,0.
        if (isEmpty())
            return r;
        if (r.isEmpty())
            return *this;
        CGFloat x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
        CGFloat x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Both sides move, hence the doubled amount: width 100 with dx 10 becomes 80. Negative amounts
    // grow the rectangle.
    CGRect insetBy(CGFloat dx, CGFloat dy) const {
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    CGRect offsetBy(CGFloat dx, CGFloat dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    bool operator==(const CGRect&) const = default;
};

struct CGAffineTransform {
    CGFloat a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static CGAffineTransform identity() { return {}; }
    static CGAffineTransform makeScale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }
    static CGAffineTransform makeTranslation(CGFloat x, CGFloat y) { return {1, 0, 0, 1, x, y}; }
    bool isIdentity() const { return *this == CGAffineTransform{}; }
    CGPoint apply(CGPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool operator==(const CGAffineTransform&) const = default;
};

struct UIEdgeInsets {
    CGFloat top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const UIEdgeInsets&) const = default;
};
