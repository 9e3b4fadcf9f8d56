/*
 * Records outlines as a flat list of move, line, curve and close elements, in drawing order. The
 * ready-made shapes are built with the same calls a user of the class has, each as one closed
 * sub-path. boundingBox() works from the stored points alone and does not evaluate the curves.
 */
#include "platform/uikit/CGPath.h"

#include <algorithm>
#include <cmath>

namespace {

// The control distance of a cubic quarter circle of radius 1.
constexpr CGFloat kappa = 0.5522847498;

} // namespace

CGPath CGPath::rect(const CGRect& r) {
    CGPath path;
    path.move({r.minX(), r.minY()});
    path.addLine({r.maxX(), r.minY()});
    path.addLine({r.maxX(), r.maxY()});
    path.addLine({r.minX(), r.maxY()});
    path.closeSubpath();
    return path;
}

CGPath CGPath::roundedRect(const CGRect& r, CGFloat cornerRadius) {
    // A 100 x 40 rectangle with radius 30 gets k = 20, so its short sides turn into half circles
    // and the straight pieces there have no length.
    const CGFloat k = std::clamp<CGFloat>(cornerRadius, 0, std::min(r.width(), r.height()) / 2);
    if (k <= 0)
        return rect(r);
    // The distance from a corner of the rectangle to the nearby control points. They lie k * kappa
    // from the ends of the arc, which leaves k * (1 - kappa): about 8.95 for k = 20.
    const CGFloat c = k * (1 - kappa);
    const CGFloat x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    CGPath path;
    path.move({x0 + k, y0});
    path.addLine({x1 - k, y0});
    path.addCurve({x1, y0 + k}, {x1 - c, y0}, {x1, y0 + c});
    path.addLine({x1, y1 - k});
    path.addCurve({x1 - k, y1}, {x1, y1 - c}, {x1 - c, y1});
    path.addLine({x0 + k, y1});
    path.addCurve({x0, y1 - k}, {x0 + c, y1}, {x0, y1 - c});
    path.addLine({x0, y0 + k});
    path.addCurve({x0 + k, y0}, {x0, y0 + c}, {x0 + c, y0});
    path.closeSubpath();
    return path;
}

CGPath CGPath::ellipse(const CGRect& r) {
    const CGFloat rx = r.width() / 2, ry = r.height() / 2, cx = r.midX(), cy = r.midY();
    const CGFloat kx = rx * kappa, ky = ry * kappa;
    CGPath path;
    // Starts at the rightmost point and goes round in four quarter curves, through the largest y,
    // the smallest x and the smallest y. Each control point lies kappa times the radius from its
    // end of the curve: about 55.2 for a radius of 100.
    path.move({cx + rx, cy});
    path.addCurve({cx, cy + ry}, {cx + rx, cy + ky}, {cx + kx, cy + ry});
    path.addCurve({cx - rx, cy}, {cx - kx, cy + ry}, {cx - rx, cy + ky});
    path.addCurve({cx, cy - ry}, {cx - rx, cy - ky}, {cx - kx, cy - ry});
    path.addCurve({cx + rx, cy}, {cx + kx, cy - ry}, {cx + rx, cy - ky});
    path.closeSubpath();
    return path;
}

void CGPath::move(CGPoint to) {
    elements_.push_back({Element::Kind::move, {to, {}, {}}});
}

void CGPath::addLine(CGPoint to) {
    elements_.push_back({Element::Kind::line, {to, {}, {}}});
}

void CGPath::addCurve(CGPoint to, CGPoint control1, CGPoint control2) {
    // The end point is the first argument but is stored last, so a curve ends at points[2] while a
    // move or line ends at points[0].
    elements_.push_back({Element::Kind::curve, {control1, control2, to}});
}

void CGPath::closeSubpath() {
    elements_.push_back({Element::Kind::close, {}});
}

CGRect CGPath::boundingBox() const {
    // The box starts inside out, so the first point sets all four sides. A path without points
    // leaves it that way, and the test below then returns an empty rectangle.
    CGFloat x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& e : elements_) {
        // Unused slots must be skipped, or they would pull the box towards the origin. Since
        // control points count, the box can be larger than the drawn curve.
        const int count = e.kind == Element::Kind::curve ? 3 : e.kind == Element::Kind::close ? 0 : 1;
        for (int i = 0; i < count; ++i) {
            x0 = std::min(x0, e.points[i].x), y0 = std::min(y0, e.points[i].y);
            x1 = std::max(x1, e.points[i].x), y1 = std::max(y1, e.points[i].y);
        }
    }
    if (x0 > x1)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}
