#pragma once
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/ui/AttributedString.h>
#include <px/ui/Bitmap.h>
#include <px/ui/Color.h>
#include <px/ui/Geometry.h>
#include <px/ui/Image.h>

namespace px::ui {

// The platform's blend mode numbering. Bitmaps composite Normal, Multiply,
// Clear and Copy exactly; other modes are recorded and composite as Normal.
enum class BlendMode {
    Normal = 0,
    Multiply = 1,
    Screen = 2,
    Overlay = 3,
    Darken = 4,
    Lighten = 5,
    ColorDodge = 6,
    ColorBurn = 7,
    SoftLight = 8,
    HardLight = 9,
    Difference = 10,
    Exclusion = 11,
    Hue = 12,
    Saturation = 13,
    Color = 14,
    Luminosity = 15,
    Clear = 16,
    Copy = 17,
    SourceIn = 18,
    SourceOut = 19,
    SourceAtop = 20,
    DestinationOver = 21,
    DestinationIn = 22,
    DestinationOut = 23,
    DestinationAtop = 24,
    XOR = 25,
    PlusDarker = 26,
    PlusLighter = 27,
};
// None samples the nearest pixel; every other quality samples bilinearly.
enum class InterpolationQuality { Default = 0, None = 1, Low = 2, High = 3, Medium = 4 };
enum class PathDrawingMode { Fill = 0, EOFill = 1, Stroke = 2, FillStroke = 3, EOFillStroke = 4 };
enum class LineCap { Butt = 0, Round = 1, Square = 2 };
enum class LineJoin { Miter = 0, Round = 1, Bevel = 2 };

// A path of straight and curved pieces, in the coordinates it was built in.
struct PathElement {
    enum class Type { MoveTo, LineTo, QuadCurveTo, CurveTo, Close };
    Type type = Type::MoveTo;
    Point points[3];
};

class Path {
public:
    void moveTo(Point p);
    void addLineTo(Point p);
    void addQuadCurveTo(Point control, Point end);
    void addCurveTo(Point c1, Point c2, Point end);
    void closeSubpath();
    void addRect(const Rect& r);
    void addEllipseInRect(const Rect& r);
    // An arc around a centre from one angle to another (radians); clockwise
    // as the platform means it in its y-down drawing space.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void addRoundedRect(const Rect& r, double cornerWidth, double cornerHeight);
    void addPath(const Path& other);
    bool isEmpty() const { return elements_.empty(); }
    Point currentPoint() const { return current_; }
    const std::vector<PathElement>& elements() const { return elements_; }
    // The box of all points, control points included; null for an empty path.
    Rect boundingBox() const;
    Path transformed(const AffineTransform& t) const;
    // Polygons approximating each subpath (closed or not).
    std::vector<std::vector<Point>> flatten() const;
    friend bool operator==(const Path& a, const Path& b);

private:
    std::vector<PathElement> elements_;
    Point current_, start_;
};

// The state that drawing operations use.
struct GraphicsState {
    AffineTransform ctm;
    ColorRef fillColor;    // black at first
    ColorRef strokeColor;  // black at first
    double lineWidth = 1;
    double alpha = 1;
    BlendMode blendMode = BlendMode::Normal;
    InterpolationQuality interpolationQuality = InterpolationQuality::Default;
    LineCap lineCap = LineCap::Butt;
    LineJoin lineJoin = LineJoin::Miter;
    bool shouldAntialias = true;
    Rect clipBox;  // in device space
    Point textPosition;
};

// One recorded drawing operation with the state in effect.
struct DrawOp {
    enum class Kind { FillRect, StrokeRect, ClearRect, FillPath, StrokePath, ClipToRect, DrawText, DrawImage };
    Kind kind = Kind::FillRect;
    GraphicsState state;
    Rect rect;  // rectangles, clip, text box, image destination (user space)
    Path path;  // filled or stroked path (user space)
    bool evenOdd = false;
    // Text: the attributed text and each laid-out line's text and baseline origin (user space).
    AttributedStringRef text;
    struct TextLineRecord {
        String text;
        Point origin;
    };
    std::vector<TextLineRecord> lines;
    // Images: the UIKit image (upright) or the bare bitmap (drawn the
    // bitmap-API way: its first row at the rectangle's maximum y).
    ImageRef image;
    BitmapRef bitmap;
};

class GraphicsContext;
using GraphicsContextRef = std::shared_ptr<GraphicsContext>;

// A drawing context that records every operation; a bitmap context also
// renders into RGBA pixels (y downwards from the top left; its base
// transform scales points to pixels). Rectangle fills, images, clips,
// transforms, alpha and blending render exactly (pixel centres decide
// coverage, no antialiasing); strokes render as filled bands along the
// segments; text is recorded but not rendered.
class GraphicsContext : public Object {
public:
    static GraphicsContextRef createRecording(Size size);
    // Pixels of ceil(size x scale); opaque contexts start black, others clear.
    // Nil when that is not a drawable size.
    static GraphicsContextRef createBitmap(Size size, double scale, bool opaque);

    Size size() const { return size_; }
    double scale() const { return scale_; }
    bool isOpaque() const { return opaque_; }
    BitmapRef bitmap() const { return bitmap_; }
    const std::vector<DrawOp>& operations() const { return ops_; }
    void clearOperations() { ops_.clear(); }
    const GraphicsState& state() const { return state_; }

    void saveGState();
    void restoreGState();  // unbalanced restores are ignored
    void setFillColorWithColor(const ColorRef& c);
    void setStrokeColorWithColor(const ColorRef& c);
    void setRGBFillColor(double r, double g, double b, double a);
    void setRGBStrokeColor(double r, double g, double b, double a);
    void setLineWidth(double w);
    void setAlpha(double a);
    void setBlendMode(BlendMode m);
    void setInterpolationQuality(InterpolationQuality q);
    void setLineCap(LineCap c);
    void setLineJoin(LineJoin j);
    void setShouldAntialias(bool on);
    void setTextPosition(double x, double y) { state_.textPosition = Point(x, y); }
    Point textPosition() const { return state_.textPosition; }

    void translateCTM(double tx, double ty);
    void scaleCTM(double sx, double sy);
    void rotateCTM(double radians);
    void concatCTM(const AffineTransform& t);
    // The transform from user space to the context's points (the device
    // scale of a bitmap context is not part of it).
    AffineTransform getCTM() const;
    void clipToRect(const Rect& r);
    Rect getClipBoundingBox() const;  // in user space

    void fillRect(const Rect& r);
    void strokeRect(const Rect& r);
    void strokeRectWithWidth(const Rect& r, double width);
    void clearRect(const Rect& r);
    void fillEllipseInRect(const Rect& r);
    void strokeEllipseInRect(const Rect& r);

    void beginPath();
    void moveToPoint(double x, double y);
    void addLineToPoint(double x, double y);
    void addCurveToPoint(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void addQuadCurveToPoint(double cx, double cy, double x, double y);
    void addRect(const Rect& r);
    void addEllipseInRect(const Rect& r);
    void addArc(double x, double y, double radius, double startAngle, double endAngle, int clockwise);
    void addPath(const Path& p);
    void closePath();
    bool isPathEmpty() const { return path_.isEmpty(); }
    const Path& currentPath() const { return path_; }
    // Each consumes the current path.
    void fillPath();
    void eoFillPath();
    void strokePath();
    void drawPath(PathDrawingMode mode);
    void strokeLineSegments(const std::vector<Point>& points);  // pairs of points

    // The bitmap-API image draw: the bitmap's first row lands at the
    // rectangle's maximum y (so in a y-down context it shows upside down,
    // as it does on the platform).
    void drawImage(const Rect& rect, const BitmapRef& bitmap);
    // Upright image drawing (what Image::drawInRect uses).
    void drawUIImage(const Rect& rect, const ImageRef& image, BlendMode mode, double alpha);
    // Records text laid out in a rectangle (rect.size 0 width: unbounded) or at a point.
    void drawAttributedText(const AttributedStringRef& text, const Rect& rect,
                            std::vector<DrawOp::TextLineRecord> lines);

    // The image of what was drawn so far (bitmap contexts; nil otherwise).
    ImageRef makeImage() const;

    String className() const override { return "CGContext"; }

protected:
    GraphicsContext() = default;

private:
    void record(DrawOp op);
    AffineTransform device() const;  // user space to pixels
    void fillPolygons(const std::vector<std::vector<Point>>& polys, bool evenOdd, const ColorRef& color);
    void strokePolygons(const Path& path, const ColorRef& color);
    void composite(int x, int y, double r, double g, double b, double a, BlendMode mode);
    bool clipped(int x, int y) const;
    void drawBitmapMapped(const Rect& rect, const BitmapRef& bmp, const ImageRef& image, bool flipped, BlendMode mode,
                          double alpha);

    Size size_;
    double scale_ = 1;
    bool opaque_ = false;
    BitmapRef bitmap_;
    GraphicsState state_;
    std::shared_ptr<std::vector<uint8_t>> clipMask_;  // bitmap contexts: 1 where drawing shows
    struct Saved {
        GraphicsState state;
        std::shared_ptr<std::vector<uint8_t>> mask;
    };
    std::vector<Saved> stack_;
    Path path_;
    std::vector<DrawOp> ops_;
};

// The current-context stack of this thread.
GraphicsContextRef UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(const GraphicsContextRef& ctx);
void UIGraphicsPopContext();
// Image contexts: a scale of 0 means the main screen's. A size with no
// pixels makes no context (the current context is then nil until the
// matching end).
void UIGraphicsBeginImageContext(Size size);
void UIGraphicsBeginImageContextWithOptions(Size size, bool opaque, double scale);
ImageRef UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();

}  // namespace px::ui
