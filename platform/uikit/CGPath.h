#pragma once

#include "platform/uikit/Geometry.h"

#include <vector>

// A vector outline in points: straight and cubic segments in closed or open sub-paths. Layers
// take one as the shape of their shadow.
class CGPath {
public:
    struct Element {
        enum class Kind { move, line, curve, close } kind;
        CGPoint points[3]; // line and move use the first; curve: two controls, then the end
    };

    static CGPath rect(const CGRect& rect);
    // Corners of that radius (clamped to half the shorter side).
    static CGPath roundedRect(const CGRect& rect, CGFloat cornerRadius);
    static CGPath ellipse(const CGRect& inRect);

    void move(CGPoint to);
    void addLine(CGPoint to);
    void addCurve(CGPoint to, CGPoint control1, CGPoint control2);
    void closeSubpath();

    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    // The smallest rectangle holding every point, control points included.
    CGRect boundingBox() const;

private:
    std::vector<Element> elements_;
};
