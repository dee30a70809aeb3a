/*
 * Records drawing calls as DrawOps and, when the context has a bitmap, also paints them in
 * software. Shapes become polygons, device() maps them from user space to pixels, and winding()
 * decides for each pixel centre whether it is covered. Covered pixels pass the clip mask and are
 * blended in premultiplied form by composite(), or written directly where the result is known
 * beforehand. Images take a similar path but look up a source colour for each pixel, while text is
 * recorded without being painted here. The functions at the end keep a stack of current contexts
 * for each thread.
 */
#include <px/ui/GraphicsContext.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <px/base/Log.h>
#include <px/ui/Screen.h>

namespace px::ui {

namespace {

struct MadeContext : GraphicsContext {};

// Takes the state as it is now, so later changes to the context do not alter an op already
// recorded.
DrawOp newOp(DrawOp::Kind kind, const GraphicsState& state) {
    DrawOp op;
    op.kind = kind;
    op.state = state;
    return op;
}

// Pixels for a length; 0 for lengths no bitmap can have (Bitmap::create refuses them).
int pixelCount(double points, double scale) {
    // The small subtraction stops rounding noise from adding a pixel: 7.000000000000001 gives 7,
    // not 8, while a real 20.4 still gives 21. The range is checked before the cast, because
    // converting an oversized double to int is undefined.
    double v = std::ceil(points * scale - 1e-9);
    return std::isfinite(v) && v > 0 && v <= 32768 ? int(v) : 0;
}

// Winding number of a point against closed polygons.
int winding(const std::vector<std::vector<Point>>& polys, Point p, bool evenOdd) {
    int w = 0;
    for (auto& poly : polys) {
        std::size_t n = poly.size();
        for (std::size_t i = 0; i < n; ++i) {
            Point a = poly[i], b = poly[(i + 1) % n];
            // Counts the edges that cross the pixel's row at a larger x: +1 where y grows along
            // the edge, -1 where it falls. The lower y is included and the upper one not, so a
            // corner shared by two edges is not counted twice and level edges do not count. For
            // the square 0..10 and the point (3, 5), the right side gives +1 and the left side
            // nothing, so the result is 1.
            if (a.y <= p.y) {
                if (b.y > p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0) ++w;
            } else if (b.y <= p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) < 0) {
                --w;
            }
        }
    }
    // The lowest bit tells odd from even, for negative counts too.
    return evenOdd ? (w & 1) : w;
}

// The corners go round the rectangle in order, as winding() needs. Mapping each one keeps the
// shape exact under rotation, which a mapped Rect would not.
std::vector<Point> quad(const AffineTransform& t, const Rect& r) {
    return {t.apply(Point(r.minX(), r.minY())), t.apply(Point(r.maxX(), r.minY())), t.apply(Point(r.maxX(), r.maxY())),
            t.apply(Point(r.minX(), r.maxY()))};
}

// Whether a closed polygon is a rectangle whose sides lie on the pixel axes.
bool sidesOnTheAxes(const std::vector<Point>& q) {
    if (q.size() != 4) return false;
    for (const auto& p : q)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // Two forms, because a quarter turn makes the first side vertical. The comparison is exact, so
    // a rectangle turned by a tiny angle goes through the general loop.
    return (q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x) ||
           (q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y);
}

struct Box {
    int x0, y0, x1, y1;  // pixel index range, x1/y1 exclusive
};

Box boxOf(const std::vector<std::vector<Point>>& polys, int w, int h) {
    // With no points the start values survive and clamp to x0 = w and x1 = 0, an empty range that
    // the loops skip.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (auto& p : polys)
        for (auto& q : p) {
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
    // Clamping comes before the cast, so far-off coordinates cannot overflow an int. Keeping the
    // range within the bitmap is also what lets the pixel loops index without checks of their own.
    auto clampi = [](double v, int hi) { return std::isnan(v) ? 0 : int(std::clamp(v, 0.0, double(hi))); };
    return {clampi(std::floor(x0), w), clampi(std::floor(y0), h), clampi(std::ceil(x1), w), clampi(std::ceil(y1), h)};
}

}  // namespace

// A context made this way has no bitmap: drawing calls add ops and the painting code returns
// early.
GraphicsContextRef GraphicsContext::createRecording(Size size) {
    auto c = std::make_shared<MadeContext>();
    c->size_ = size;
    c->state_.fillColor = Color::blackColor();
    c->state_.strokeColor = Color::blackColor();
    c->state_.clipBox = Rect(0, 0, size.width, size.height);
    return c;
}

GraphicsContextRef GraphicsContext::createBitmap(Size size, double scale, bool opaque) {
    // Written as a negation so that NaN is caught as well as zero and negative values.
    if (!(scale > 0)) scale = 1;
    if (!(size.width > 0) || !(size.height > 0)) return nullptr;
    auto bmp = Bitmap::create(pixelCount(size.width, scale), pixelCount(size.height, scale));
    if (!bmp) return nullptr;
    auto c = createRecording(size);
    c->scale_ = scale;
    c->opaque_ = opaque;
    c->bitmap_ = bmp;
    if (opaque) bmp->fill({0, 0, 0, 255});
    // One byte per pixel, row by row; 1 means drawing is allowed there.
    c->clipMask_ = std::make_shared<std::vector<uint8_t>>(std::size_t(bmp->width()) * bmp->height(), 1);
    c->state_.clipBox = Rect(0, 0, size.width, size.height);
    return c;
}

// ---- state

void GraphicsContext::saveGState() { stack_.push_back({state_, clipMask_}); }

// A restore without a matching save is ignored. State and mask come back together, because clipBox
// and the mask describe the same clip.
void GraphicsContext::restoreGState() {
    if (stack_.empty()) return;
    state_ = stack_.back().state;
    clipMask_ = stack_.back().mask;
    stack_.pop_back();
}

// Null becomes black, so the painting code can use the colour without checking it.
void GraphicsContext::setFillColorWithColor(const ColorRef& c) { state_.fillColor = c ? c : Color::blackColor(); }
void GraphicsContext::setStrokeColorWithColor(const ColorRef& c) { state_.strokeColor = c ? c : Color::blackColor(); }
void GraphicsContext::setRGBFillColor(double r, double g, double b, double a) {
    state_.fillColor = Color::colorWithRedGreenBlueAlpha(r, g, b, a);
}
void GraphicsContext::setRGBStrokeColor(double r, double g, double b, double a) {
    state_.strokeColor = Color::colorWithRedGreenBlueAlpha(r, g, b, a);
}
void GraphicsContext::setLineWidth(double w) { state_.lineWidth = w; }
void GraphicsContext::setAlpha(double a) { state_.alpha = std::clamp(a, 0.0, 1.0); }
void GraphicsContext::setBlendMode(BlendMode m) { state_.blendMode = m; }
void GraphicsContext::setInterpolationQuality(InterpolationQuality q) { state_.interpolationQuality = q; }
void GraphicsContext::setLineCap(LineCap c) { state_.lineCap = c; }
void GraphicsContext::setLineJoin(LineJoin j) { state_.lineJoin = j; }
void GraphicsContext::setShouldAntialias(bool on) { state_.shouldAntialias = on; }

void GraphicsContext::translateCTM(double tx, double ty) { state_.ctm = state_.ctm.translate(tx, ty); }
void GraphicsContext::scaleCTM(double sx, double sy) { state_.ctm = state_.ctm.scale(sx, sy); }
void GraphicsContext::rotateCTM(double a) { state_.ctm = state_.ctm.rotate(a); }
// The new transform goes on the left, so points pass through t first and then through the existing
// matrix.
void GraphicsContext::concatCTM(const AffineTransform& t) { state_.ctm = t.concat(state_.ctm); }
AffineTransform GraphicsContext::getCTM() const { return state_.ctm; }
// The current matrix works in points; the scale to pixels comes last. Recorded states and clipBox
// therefore do not depend on the bitmap's resolution.
AffineTransform GraphicsContext::device() const {
    return state_.ctm.concat(AffineTransform::makeScale(scale_, scale_));
}

// A clip can only shrink; the way to widen it again is restoreGState(). Two forms are kept:
// clipBox, a bounding box in points, and the mask, which follows a rotated rectangle pixel by
// pixel.
void GraphicsContext::clipToRect(const Rect& r) {
    // Built first, so the op carries the clip as it was before this call.
    DrawOp op = newOp(DrawOp::Kind::ClipToRect, state_);
    op.rect = r;
    state_.clipBox = state_.clipBox.intersection(state_.ctm.apply(r.standardized()));
    if (state_.clipBox.isNull()) state_.clipBox = Rect();
    if (bitmap_) {
        // The mask is copied, not edited in place, because entries on stack_ share the old one and
        // must get it back unchanged.
        auto mask = std::make_shared<std::vector<uint8_t>>(*clipMask_);
        std::vector<std::vector<Point>> poly{quad(device(), r.standardized())};
        int w = bitmap_->width(), h = bitmap_->height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t& m = (*mask)[std::size_t(y) * w + x];
                // Pixels that are already shut out are not tested again and cannot be reopened.
                if (m && !winding(poly, Point(x + 0.5, y + 0.5), false)) m = 0;
            }
        clipMask_ = mask;
    }
    ops_.push_back(std::move(op));
}

Rect GraphicsContext::getClipBoundingBox() const {
    if (state_.clipBox.isEmpty()) return Rect::null();
    // clipBox is stored after the current matrix, so the inverse leads back to user space. Under a
    // rotation the result is a bounding box, larger than the clip.
    return state_.ctm.invert().apply(state_.clipBox);
}

void GraphicsContext::record(DrawOp op) { ops_.push_back(std::move(op)); }

// Needs a bitmap and coordinates inside it. The painting methods return early without a bitmap,
// and boxOf() keeps their loops in range.
bool GraphicsContext::clipped(int x, int y) const { return !(*clipMask_)[std::size_t(y) * bitmap_->width() + x]; }

// ---- compositing (premultiplied, components 0..1)

namespace {
// Whether composite() mixes in the pixel below even under an opaque source: only Multiply does
// (every other mode but Clear and Copy blends as source-over, which an opaque source covers).
bool blendReadsBelow(BlendMode mode) { return mode == BlendMode::Multiply; }
}  // namespace

// Blends one pixel; r, g and b must already be multiplied by a. Half-transparent red over white is
// s = (0.5, 0, 0, 0.5) on d = (1, 1, 1, 1), and source-over gives 0.5 + 1 * 0.5 = 1 for red and
// 0.5 for green and blue.
void GraphicsContext::composite(int x, int y, double r, double g, double b, double a, BlendMode mode) {
    if (clipped(x, y)) return;
    RGBA8 d8 = bitmap_->premultipliedPixel(x, y);
    double d[4] = {d8.r / 255.0, d8.g / 255.0, d8.b / 255.0, d8.a / 255.0};
    double s[4] = {r, g, b, a};
    double o[4];
    switch (mode) {
    case BlendMode::Clear:
        o[0] = o[1] = o[2] = o[3] = 0;
        break;
    case BlendMode::Copy:
        for (int i = 0; i < 4; ++i) o[i] = s[i];
        break;
    case BlendMode::Multiply:
        // Where both layers are opaque this is just s * d. The other two terms let each colour
        // show unchanged where the other layer is transparent.
        for (int i = 0; i < 3; ++i) o[i] = s[i] * d[i] + s[i] * (1 - d[3]) + d[i] * (1 - s[3]);
        o[3] = s[3] + d[3] * (1 - s[3]);
        break;
    default:
        for (int i = 0; i < 4; ++i) o[i] = s[i] + d[i] * (1 - s[3]);
        break;
    }
    // Holds for Clear too, so clearing an opaque context leaves solid black and not a hole.
    if (opaque_) o[3] = 1;
    auto q = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    bitmap_->setPremultipliedPixel(x, y, {q(o[0]), q(o[1]), q(o[2]), q(o[3])});
}

// Takes polygons in user space and maps them to pixels itself, so callers must not apply the
// matrix first.
void GraphicsContext::fillPolygons(const std::vector<std::vector<Point>>& userPolys, bool evenOdd,
                                   const ColorRef& color) {
    if (!bitmap_ || userPolys.empty()) return;
    AffineTransform t = device();
    std::vector<std::vector<Point>> polys;
    for (auto& p : userPolys) {
        std::vector<Point> q;
        for (auto& pt : p) q.push_back(t.apply(pt));
        polys.push_back(std::move(q));
    }
    // The colour's own alpha and the context's alpha are combined once, then multiplied into the
    // components as composite() expects.
    double a = color->alpha() * state_.alpha;
    Box box = boxOf(polys, bitmap_->width(), bitmap_->height());
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    const double r = color->red() * a, g = color->green() * a, b = color->blue() * a;
    // Where the result does not depend on what lies below (clearing, copying, or an opaque colour
    // drawn normally), every covered pixel gets the same bytes composite() would give it, made once.
    const BlendMode mode = state_.blendMode;
    std::optional<RGBA8> same;
    if (mode == BlendMode::Clear || mode == BlendMode::Copy || (a == 1 && !blendReadsBelow(mode))) {
        auto q = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        const bool clear = mode == BlendMode::Clear;
        same = RGBA8{q(clear ? 0 : r), q(clear ? 0 : g), q(clear ? 0 : b), q(opaque_ ? 1 : clear ? 0 : a)};
    }
    // Both ways respect the clip: composite() tests it itself, and the direct write tests it here.
    auto put = [&](int x, int y) {
        if (!same) return composite(x, y, r, g, b, a, mode);
        if (!clipped(x, y)) bitmap_->setPremultipliedPixel(x, y, *same);
    };
    if (polys.size() == 1 && sidesOnTheAxes(polys[0])) {
        // A rectangle with its sides on the pixel axes (a filled rect under a scale and a
        // translation): its two vertical sides span the same rows, so a pixel's winding number
        // is (its row crosses them) x (its column's count), and both are read off one column and
        // one row with the same test as below.
        std::vector<int> columns(std::size_t(box.x1 - box.x0));
        // Any row inside the rectangle would show which columns are covered, and the middle one is
        // the least likely to miss it. For rows 3 up to 8 this is 3 + 5 / 2 = 5.
        const int middle = box.y0 + (box.y1 - box.y0) / 2;
        int inner = -1;
        for (int x = box.x0; x < box.x1; ++x) {
            columns[std::size_t(x - box.x0)] = winding(polys, Point(x + 0.5, middle + 0.5), evenOdd);
            if (inner < 0 && columns[std::size_t(x - box.x0)]) inner = x;
        }
        // inner stays -1 when no pixel centre on the middle row is covered, as for x from 2.6 to
        // 3.4, which lies between the centres 2.5 and 3.5. The general loop then decides.
        if (inner >= 0) {
            for (int y = box.y0; y < box.y1; ++y) {
                if (!winding(polys, Point(inner + 0.5, y + 0.5), evenOdd)) continue;
                for (int x = box.x0; x < box.x1; ++x)
                    if (columns[std::size_t(x - box.x0)]) put(x, y);
            }
            return;
        }
    }
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (winding(polys, Point(x + 0.5, y + 0.5), evenOdd)) put(x, y);
}

// Turns each segment of the flattened path into a rectangle as long as the segment and as wide as
// the line, then paints the pixels covered by at least one of these bands.
void GraphicsContext::strokePolygons(const Path& path, const ColorRef& color) {
    if (!bitmap_) return;
    double hw = state_.lineWidth / 2;
    std::vector<std::vector<Point>> bands;
    for (auto& poly : path.flatten()) {
        // Written as i + 1 < size because size() - 1 would wrap round for an empty polygon.
        for (std::size_t i = 0; i + 1 < poly.size(); ++i) {
            Point a = poly[i], b = poly[i + 1];
            double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            // A segment without length has no direction, and the next line would divide by zero.
            if (len == 0) continue;
            // The normal scaled to half the line width. From (0, 0) to (10, 0) with width 2 it is
            // (0, 1), so the band covers y from -1 to 1.
            double nx = -dy / len * hw, ny = dx / len * hw;
            bands.push_back({Point(a.x + nx, a.y + ny), Point(b.x + nx, b.y + ny), Point(b.x - nx, b.y - ny),
                             Point(a.x - nx, a.y - ny)});
        }
    }
    if (bands.empty()) return;
    AffineTransform t = device();
    // The width was added in user space, so the matrix scales it too, unevenly if the two axes
    // differ.
    for (auto& band : bands)
        for (auto& p : band) p = t.apply(p);
    double a = color->alpha() * state_.alpha;
    Box box = boxOf(bands, bitmap_->width(), bitmap_->height());
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            Point c(x + 0.5, y + 0.5);
            // A pixel in several bands is painted once. Painting band by band would make the
            // overlaps of a translucent line darker.
            bool inside = false;
            for (auto& band : bands)
                if (winding({band}, c, false)) {
                    inside = true;
                    break;
                }
            if (inside) composite(x, y, color->red() * a, color->green() * a, color->blue() * a, a, state_.blendMode);
        }
}

// ---- rectangles and paths

void GraphicsContext::fillRect(const Rect& r) {
    DrawOp op = newOp(DrawOp::Kind::FillRect, state_);
    op.rect = r;
    record(std::move(op));
    // The identity transform gives the plain corners; fillPolygons() applies the matrix.
    fillPolygons({quad(AffineTransform(), r.standardized())}, false, state_.fillColor);
}

void GraphicsContext::strokeRect(const Rect& r) {
    DrawOp op = newOp(DrawOp::Kind::StrokeRect, state_);
    op.rect = r;
    record(std::move(op));
    Path p;
    p.addRect(r.standardized());
    strokePolygons(p, state_.strokeColor);
}

void GraphicsContext::strokeRectWithWidth(const Rect& r, double width) {
    // strokeRect() reads the width from state_, for the recorded op as well as for the painting,
    // so it is swapped for the call and put back.
    double old = state_.lineWidth;
    state_.lineWidth = width;
    strokeRect(r);
    state_.lineWidth = old;
}

void GraphicsContext::clearRect(const Rect& r) {
    DrawOp op = newOp(DrawOp::Kind::ClearRect, state_);
    op.rect = r;
    record(std::move(op));
    if (!bitmap_) return;
    // Swapped after recording, so the op keeps the caller's blend mode. It must be put back, as
    // fillPolygons() takes the mode from state_.
    BlendMode old = state_.blendMode;
    state_.blendMode = BlendMode::Clear;
    fillPolygons({quad(AffineTransform(), r.standardized())}, false, Color::clearColor());
    state_.blendMode = old;
}

// Uses the context's current path, so a path the caller was building is lost, and the path is
// empty afterwards.
void GraphicsContext::fillEllipseInRect(const Rect& r) {
    beginPath();
    addEllipseInRect(r);
    fillPath();
}

void GraphicsContext::strokeEllipseInRect(const Rect& r) {
    beginPath();
    addEllipseInRect(r);
    strokePath();
}

void GraphicsContext::beginPath() { path_ = Path(); }
void GraphicsContext::moveToPoint(double x, double y) { path_.moveTo(Point(x, y)); }
void GraphicsContext::addLineToPoint(double x, double y) { path_.addLineTo(Point(x, y)); }
void GraphicsContext::addCurveToPoint(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    path_.addCurveTo(Point(c1x, c1y), Point(c2x, c2y), Point(x, y));
}
void GraphicsContext::addQuadCurveToPoint(double cx, double cy, double x, double y) {
    path_.addQuadCurveTo(Point(cx, cy), Point(x, y));
}
void GraphicsContext::addRect(const Rect& r) { path_.addRect(r); }
void GraphicsContext::addEllipseInRect(const Rect& r) { path_.addEllipseInRect(r); }
void GraphicsContext::addArc(double x, double y, double radius, double a0, double a1, int clockwise) {
    // The bitmap API's "clockwise" is meant in y-up space: in this y-down
    // space it runs towards smaller angles.
    path_.addArc(Point(x, y), radius, a0, a1, clockwise == 0);
}
void GraphicsContext::addPath(const Path& p) { path_.addPath(p); }
void GraphicsContext::closePath() { path_.closeSubpath(); }

void GraphicsContext::drawPath(PathDrawingMode mode) {
    // The path is taken out and emptied first, so each drawing call uses it up, even if it turns
    // out to be empty.
    Path p = std::move(path_);
    path_ = Path();
    if (p.isEmpty()) return;
    bool fill = mode != PathDrawingMode::Stroke;
    bool stroke =
        mode == PathDrawingMode::Stroke || mode == PathDrawingMode::FillStroke || mode == PathDrawingMode::EOFillStroke;
    bool evenOdd = mode == PathDrawingMode::EOFill || mode == PathDrawingMode::EOFillStroke;
    if (fill) {
        DrawOp op = newOp(DrawOp::Kind::FillPath, state_);
        op.path = p;
        op.evenOdd = evenOdd;
        op.rect = p.boundingBox();
        record(std::move(op));
        fillPolygons(p.flatten(), evenOdd, state_.fillColor);
    }
    // Comes after the fill, so the line lies on top of it. FillStroke thus records two ops, fill
    // first.
    if (stroke) {
        DrawOp op = newOp(DrawOp::Kind::StrokePath, state_);
        op.path = p;
        op.rect = p.boundingBox();
        record(std::move(op));
        strokePolygons(p, state_.strokeColor);
    }
}

void GraphicsContext::fillPath() { drawPath(PathDrawingMode::Fill); }
void GraphicsContext::eoFillPath() { drawPath(PathDrawingMode::EOFill); }
void GraphicsContext::strokePath() { drawPath(PathDrawingMode::Stroke); }

void GraphicsContext::strokeLineSegments(const std::vector<Point>& pts) {
    beginPath();
    // Points are taken in pairs, each pair a separate line: five points give two lines and the
    // last point is ignored.
    for (std::size_t i = 0; i + 1 < pts.size(); i += 2) {
        path_.moveTo(pts[i]);
        path_.addLineTo(pts[i + 1]);
    }
    strokePath();
}

// ---- images

namespace {

// Where a point of the displayed image (0..1 both ways) lies in its bitmap.
Point orient(Point u, ImageOrientation o) {
    // With Right, the top left corner of the displayed image (0, 0) is found at (0, 1), the bottom
    // left of the bitmap; with Left it is at (1, 0), the top right.
    switch (o) {
    case ImageOrientation::Up:
        return u;
    case ImageOrientation::Down:
        return {1 - u.x, 1 - u.y};
    case ImageOrientation::Left:
        return {1 - u.y, u.x};
    case ImageOrientation::Right:
        return {u.y, 1 - u.x};
    case ImageOrientation::UpMirrored:
        return {1 - u.x, u.y};
    case ImageOrientation::DownMirrored:
        return {u.x, 1 - u.y};
    case ImageOrientation::LeftMirrored:
        return {1 - u.y, 1 - u.x};
    case ImageOrientation::RightMirrored:
        return {u.y, u.x};
    }
    return u;
}

// One axis of a resizable image: destination offset d within a length D to
// the source offset within S, caps a (start) and b (end) kept unscaled.
double capMap(double d, double D, double S, double a, double b) {
    // Without caps the whole length is stretched evenly.
    if (a <= 0 && b <= 0) return D > 0 ? d / D * S : 0;
    if (a + b >= D) {  // not even the caps fit: scale them
        // With S 30, caps of 10 and D 10, k is 2. An offset of 3 reads from 6 in the start cap,
        // and 8 becomes 16 and reads from 30 - (20 - 16) = 26 in the end cap. The middle part is
        // left out.
        double k = D > 0 ? (a + b) / D : 1;
        double sd = d * k;
        return sd < a ? sd : S - ((a + b) - sd);
    }
    // With S 30, caps of 10 and D 100, offset 5 reads 5 and offset 95 reads 25, both unscaled.
    // Offset 50 reads 10 + 40 / 80 * 10 = 15 from the stretched middle. The test above has made
    // sure that mid is greater than zero.
    if (d < a) return d;
    if (d > D - b) return S - (D - d);
    double mid = D - a - b, smid = S - a - b;
    return a + (d - a) / mid * std::max(smid, 0.0);
}

}  // namespace

// Works backwards: each covered pixel of the target is mapped into the image to fetch its colour.
// Going forwards from the source would leave gaps when the image is enlarged.
void GraphicsContext::drawBitmapMapped(const Rect& rect, const BitmapRef& bmp, const ImageRef& image, bool flipped,
                                       BlendMode mode, double alpha) {
    if (!bitmap_ || !bmp) return;
    Rect r = rect.standardized();
    if (r.isEmpty()) return;
    AffineTransform t = device();
    AffineTransform inv = t.invert();
    std::vector<std::vector<Point>> poly{quad(t, r)};
    Box box = boxOf(poly, bitmap_->width(), bitmap_->height());
    int W = bmp->width(), H = bmp->height();
    // Caps and size are both in the image's points, and dividing by this size below gives a
    // position from 0 to 1. So the bitmap may have more pixels than the image has points.
    Size pts = image ? image->size() : Size(W, H);
    EdgeInsets caps = image ? image->capInsets() : EdgeInsets();
    ImageOrientation orientation = image ? image->imageOrientation() : ImageOrientation::Up;
    bool nearest = state_.interpolationQuality == InterpolationQuality::None;
    double ga = alpha * state_.alpha;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            Point c(x + 0.5, y + 0.5);
            if (!winding(poly, c, false)) continue;
            Point u = inv.apply(c);
            double dx = u.x - r.minX(), dy = u.y - r.minY();
            // Displayed-image coordinates 0..1, with the caps kept.
            Point n(capMap(dx, r.width(), pts.width, caps.left, caps.right) / pts.width,
                    capMap(dy, r.height(), pts.height, caps.top, caps.bottom) / pts.height);
            // The flip belongs to the displayed image, so it comes before orient() turns the
            // position into one in the bitmap.
            if (flipped) n.y = 1 - n.y;
            Point b = orient(n, orientation);
            double sx = b.x * W, sy = b.y * H;
            double px[4] = {0, 0, 0, 0};
            if (nearest) {
                RGBA8 p = bmp->premultipliedPixel(std::clamp(int(std::floor(sx)), 0, W - 1),
                                                  std::clamp(int(std::floor(sy)), 0, H - 1));
                px[0] = p.r, px[1] = p.g, px[2] = p.b, px[3] = p.a;
            } else {
                // A pixel's colour belongs to its centre, hence the half. A position of 2.0
                // becomes 1.5 and mixes pixels 1 and 2 equally. Clamping repeats the border
                // pixels, so the edges do not fade.
                double fx = std::clamp(sx - 0.5, 0.0, double(W - 1)), fy = std::clamp(sy - 0.5, 0.0, double(H - 1));
                int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
                int x1 = std::min(x0 + 1, W - 1), y1 = std::min(y0 + 1, H - 1);
                double ax = fx - x0, ay = fy - y0;
                // Mixing premultiplied values keeps the colour of fully transparent neighbours out
                // of the result.
                RGBA8 q[4] = {bmp->premultipliedPixel(x0, y0), bmp->premultipliedPixel(x1, y0),
                              bmp->premultipliedPixel(x0, y1), bmp->premultipliedPixel(x1, y1)};
                double w[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
                for (int k = 0; k < 4; ++k) {
                    px[0] += w[k] * q[k].r;
                    px[1] += w[k] * q[k].g;
                    px[2] += w[k] * q[k].b;
                    px[3] += w[k] * q[k].a;
                }
            }
            // The alpha factor multiplies the colours as well as the alpha, to keep them
            // premultiplied.
            composite(x, y, px[0] / 255 * ga, px[1] / 255 * ga, px[2] / 255 * ga, px[3] / 255 * ga, mode);
        }
}

void GraphicsContext::drawImage(const Rect& rect, const BitmapRef& bmp) {
    if (!bmp) return;
    DrawOp op = newOp(DrawOp::Kind::DrawImage, state_);
    op.rect = rect;
    op.bitmap = bmp;
    record(std::move(op));
    // Passes true for flipped, so the bitmap's first row lands at the rectangle's largest y.
    // drawUIImage() passes false and keeps it at the smallest.
    drawBitmapMapped(rect, bmp, nullptr, true, state_.blendMode, 1);
}

void GraphicsContext::drawUIImage(const Rect& rect, const ImageRef& image, BlendMode mode, double alpha) {
    if (!image) return;
    GraphicsState s = state_;
    s.blendMode = mode;
    // Only the recorded op gets the combined alpha. The painting call below passes the plain one,
    // because drawBitmapMapped() multiplies by state_.alpha itself and would otherwise apply it
    // twice.
    s.alpha = state_.alpha * alpha;
    DrawOp op = newOp(DrawOp::Kind::DrawImage, s);
    op.rect = rect;
    op.image = image;
    op.bitmap = image->CGImage();
    record(std::move(op));
    drawBitmapMapped(rect, image->CGImage(), image, false, mode, alpha);
}

// Adds an op with the laid-out lines and does not touch the bitmap.
void GraphicsContext::drawAttributedText(const AttributedStringRef& text, const Rect& rect,
                                         std::vector<DrawOp::TextLineRecord> lines) {
    DrawOp op = newOp(DrawOp::Kind::DrawText, state_);
    op.rect = rect;
    op.text = text;
    op.lines = std::move(lines);
    record(std::move(op));
}

ImageRef GraphicsContext::makeImage() const {
    if (!bitmap_) return nullptr;
    // Works on a copy, so later drawing does not change the image. Passing scale_ along lets the
    // image relate its pixels to points.
    return Image::imageWithCGImageScaleOrientation(bitmap_->copy(), scale_, ImageOrientation::Up);
}

// ---- the current-context stack

namespace {
// imageContext marks entries made by the begin functions. Each of the two ways to remove an entry
// checks it, so a mismatched call does nothing and cannot remove the other kind.
struct Entry {
    GraphicsContextRef ctx;
    bool imageContext;
};
thread_local std::vector<Entry> tStack;
}  // namespace

// Can be null even while an image context is open, as a failed begin pushes a null one.
GraphicsContextRef UIGraphicsGetCurrentContext() { return tStack.empty() ? nullptr : tStack.back().ctx; }

void UIGraphicsPushContext(const GraphicsContextRef& ctx) { tStack.push_back({ctx, false}); }

void UIGraphicsPopContext() {
    if (!tStack.empty() && !tStack.back().imageContext) tStack.pop_back();
}

void UIGraphicsBeginImageContext(Size size) { UIGraphicsBeginImageContextWithOptions(size, false, 1); }

void UIGraphicsBeginImageContextWithOptions(Size size, bool opaque, double scale) {
    // Zero or less asks for the main screen's scale.
    if (scale <= 0) scale = Screen::mainScreen()->scale();
    auto ctx = GraphicsContext::createBitmap(size, scale, opaque);
    if (!ctx) log::warning("image context of size {%g, %g} at scale %g has no pixels", size.width, size.height, scale);
    // Pushed even when creation failed, so that the matching UIGraphicsEndImageContext() removes
    // this entry and not that of an outer context.
    tStack.push_back({ctx, true});
}

ImageRef UIGraphicsGetImageFromCurrentImageContext() {
    if (tStack.empty() || !tStack.back().imageContext || !tStack.back().ctx) return nullptr;
    return tStack.back().ctx->makeImage();
}

void UIGraphicsEndImageContext() {
    if (!tStack.empty() && tStack.back().imageContext) tStack.pop_back();
}

}  // namespace px::ui
