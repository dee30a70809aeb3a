/*
 * Builds a vector outline as an ordered list of elements and turns that list into bounds,
 * transformed copies or polylines. The builder methods append to elements_ and keep two cursors in
 * step: current_, where the next segment begins, and start_, where the open subpath began. Shapes
 * such as rectangles, ellipses and arcs are composed from the basic move, line, curve and close
 * calls, so they share the same cursor rules. The reading methods walk the list in order, since a
 * segment stores no start point and takes it from its predecessor.
 */
#include <px/ui/GraphicsContext.h>

#include <algorithm>
#include <cmath>

namespace px::ui {

void Path::moveTo(Point p) {
    elements_.push_back({PathElement::Type::MoveTo, {p}});
    current_ = start_ = p;
}

void Path::addLineTo(Point p) {
    // A segment needs a starting point, so an empty path first gets a MoveTo at current_.
    if (elements_.empty()) moveTo(current_);
    elements_.push_back({PathElement::Type::LineTo, {p}});
    current_ = p;
}

void Path::addQuadCurveTo(Point c, Point e) {
    if (elements_.empty()) moveTo(current_);
    elements_.push_back({PathElement::Type::QuadCurveTo, {c, e}});
    current_ = e;
}

void Path::addCurveTo(Point c1, Point c2, Point e) {
    if (elements_.empty()) moveTo(current_);
    elements_.push_back({PathElement::Type::CurveTo, {c1, c2, e}});
    current_ = e;
}

void Path::closeSubpath() {
    // Closing an empty path adds nothing, so a Close is never the first element added here.
    if (elements_.empty()) return;
    elements_.push_back({PathElement::Type::Close, {}});
    // Drawing may go on after a close without a new moveTo; the next segment then starts at the
    // closed subpath's first point.
    current_ = start_;
}

void Path::addRect(const Rect& r) {
    moveTo(Point(r.minX(), r.minY()));
    addLineTo(Point(r.maxX(), r.minY()));
    addLineTo(Point(r.maxX(), r.maxY()));
    addLineTo(Point(r.minX(), r.maxY()));
    closeSubpath();
}

void Path::addEllipseInRect(const Rect& r) {
    // Four cubic quarter arcs.
    const double k = 0.5522847498307936;
    // k scales a radius to the distance of the control points from the arc's ends. For a rect 100
    // by 50 at the origin, the centre is (50, 25), the radii are 50 and 25, the path starts at
    // (100, 25) and the first control point is about (100, 38.8).
    double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
    moveTo(Point(cx + rx, cy));
    addCurveTo(Point(cx + rx, cy + k * ry), Point(cx + k * rx, cy + ry), Point(cx, cy + ry));
    addCurveTo(Point(cx - k * rx, cy + ry), Point(cx - rx, cy + k * ry), Point(cx - rx, cy));
    addCurveTo(Point(cx - rx, cy - k * ry), Point(cx - k * rx, cy - ry), Point(cx, cy - ry));
    addCurveTo(Point(cx + k * rx, cy - ry), Point(cx + rx, cy - k * ry), Point(cx + rx, cy));
    closeSubpath();
}

// Approximates the arc with straight segments. Clockwise here means a growing angle: the sweep is
// brought to 0 or above for clockwise and to 0 or below otherwise. From 0 to 1 radian the
// clockwise sweep is 1, while the other direction goes the long way round with about -5.28.
void Path::addArc(Point c, double radius, double a0, double a1, bool clockwise) {
    const double twoPi = 2 * M_PI;
    double sweep = a1 - a0;
    if (clockwise) {
        while (sweep < 0) sweep += twoPi;
        if (sweep > twoPi) sweep = std::fmod(sweep, twoPi);
    } else {
        while (sweep > 0) sweep -= twoPi;
        if (sweep < -twoPi) sweep = -std::fmod(-sweep, twoPi);
    }
    Point first(c.x + radius * std::cos(a0), c.y + radius * std::sin(a0));
    // On a path that already has elements, the arc is joined to the current point by a straight
    // line instead of opening a subpath.
    if (elements_.empty()) moveTo(first);
    else addLineTo(first);
    // Each segment spans at most a 32nd of a turn. A sweep of 1 radian gives 5.09, rounded up to 6
    // segments; a zero sweep still gives one, which keeps the division by n valid.
    int n = std::max(1, int(std::ceil(std::fabs(sweep) / (M_PI / 16))));
    for (int i = 1; i <= n; ++i) {
        double a = a0 + sweep * i / n;
        addLineTo(Point(c.x + radius * std::cos(a), c.y + radius * std::sin(a)));
    }
}

void Path::addRoundedRect(const Rect& r, double cw, double ch) {
    // Corner radii stop at half the side, so opposite corners can meet but not overlap: a width of
    // 100 turns a cw of 80 into 50.
    cw = std::clamp(cw, 0.0, r.width() / 2);
    ch = std::clamp(ch, 0.0, r.height() / 2);
    if (cw == 0 || ch == 0) return addRect(r);
    const double k = 0.5522847498307936;
    double x0 = r.minX(), x1 = r.maxX(), y0 = r.minY(), y1 = r.maxY();
    moveTo(Point(x0 + cw, y0));
    addLineTo(Point(x1 - cw, y0));
    addCurveTo(Point(x1 - cw + k * cw, y0), Point(x1, y0 + ch - k * ch), Point(x1, y0 + ch));
    addLineTo(Point(x1, y1 - ch));
    addCurveTo(Point(x1, y1 - ch + k * ch), Point(x1 - cw + k * cw, y1), Point(x1 - cw, y1));
    addLineTo(Point(x0 + cw, y1));
    addCurveTo(Point(x0 + cw - k * cw, y1), Point(x0, y1 - ch + k * ch), Point(x0, y1 - ch));
    addLineTo(Point(x0, y0 + ch));
    addCurveTo(Point(x0, y0 + ch - k * ch), Point(x0 + cw - k * cw, y0), Point(x0 + cw, y0));
    closeSubpath();
}

void Path::addPath(const Path& o) {
    elements_.insert(elements_.end(), o.elements_.begin(), o.elements_.end());
    // An empty source leaves the cursors alone; otherwise they follow the appended elements, so
    // the next segment continues from where the other path ended.
    if (!o.elements_.empty()) {
        current_ = o.current_;
        start_ = o.start_;
    }
}

// Control points count as well as end points, so the box can be larger than the drawn curve. A
// quad from (0, 0) through control (50, 100) to (100, 0) yields a height of 100 although the curve
// peaks at 50. A path without points gives the null rect.
Rect Path::boundingBox() const {
    Rect box = Rect::null();
    auto add = [&](Point p) { box = box.unionWith(Rect(p.x, p.y, 0, 0)); };
    for (auto& e : elements_) {
        int n = e.type == PathElement::Type::CurveTo       ? 3
                : e.type == PathElement::Type::QuadCurveTo ? 2
                : e.type == PathElement::Type::Close       ? 0
                                                           : 1;
        for (int i = 0; i < n; ++i) add(e.points[i]);
    }
    return box;
}

Path Path::transformed(const AffineTransform& t) const {
    Path p = *this;
    for (auto& e : p.elements_)
        for (auto& q : e.points) q = t.apply(q);
    // The cursors move with the points, so building can continue on the copy in the new
    // coordinates.
    p.current_ = t.apply(current_);
    p.start_ = t.apply(start_);
    return p;
}

// Produces one point list per subpath, replacing each curve with 16 chords evenly spaced in its
// parameter.
std::vector<std::vector<Point>> Path::flatten() const {
    std::vector<std::vector<Point>> out;
    Point cur;
    for (auto& e : elements_) {
        switch (e.type) {
        case PathElement::Type::MoveTo:
            out.push_back({e.points[0]});
            cur = e.points[0];
            break;
        case PathElement::Type::LineTo:
            if (out.empty()) out.push_back({cur});
            out.back().push_back(e.points[0]);
            cur = e.points[0];
            break;
        case PathElement::Type::QuadCurveTo:
            if (out.empty()) out.push_back({cur});
            // Starts at 1 because the curve's start point is already in the list; at i = 16 the
            // end point carries the full weight. cur must keep the old start until the loop is
            // done.
            for (int i = 1; i <= 16; ++i) {
                double t = i / 16.0, u = 1 - t;
                out.back().push_back(Point(u * u * cur.x + 2 * u * t * e.points[0].x + t * t * e.points[1].x,
                                           u * u * cur.y + 2 * u * t * e.points[0].y + t * t * e.points[1].y));
            }
            cur = e.points[1];
            break;
        case PathElement::Type::CurveTo:
            if (out.empty()) out.push_back({cur});
            for (int i = 1; i <= 16; ++i) {
                double t = i / 16.0, u = 1 - t;
                double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                out.back().push_back(Point(a * cur.x + b * e.points[0].x + c * e.points[1].x + d * e.points[2].x,
                                           a * cur.y + b * e.points[0].y + c * e.points[1].y + d * e.points[2].y));
            }
            cur = e.points[2];
            break;
        case PathElement::Type::Close:
            if (!out.empty() && !out.back().empty()) {
                // Repeats the first point to close the ring, then opens a list at that point for
                // segments that follow without a MoveTo.
                out.back().push_back(out.back().front());
                cur = out.back().front();
                out.push_back({cur});
            }
            break;
        }
    }
    // Drops lists with a single point, such as the one opened after a Close that nothing followed.
    // A lone rectangle thus flattens to one list of five points.
    out.erase(std::remove_if(out.begin(), out.end(), [](const std::vector<Point>& p) { return p.size() < 2; }),
              out.end());
    return out;
}

// Compares the element lists in order and exactly; the same outline built from different elements
// is unequal, and the cursors are not compared.
bool operator==(const Path& a, const Path& b) {
    if (a.elements_.size() != b.elements_.size()) return false;
    for (std::size_t i = 0; i < a.elements_.size(); ++i) {
        const auto& x = a.elements_[i];
        const auto& y = b.elements_[i];
        if (x.type != y.type) return false;
        for (int k = 0; k < 3; ++k)
            if (!(x.points[k] == y.points[k])) return false;
    }
    return true;
}

}  // namespace px::ui
