#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/ui/Color.h>
#include <px/ui/Geometry.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/Image.h>
#include <px/ui/Make.h>
#include <px/ui/Transform3D.h>

namespace px::ui {

class Layer;
class View;
class Animation;
using LayerRef = std::shared_ptr<Layer>;
using AnimationRef = std::shared_ptr<Animation>;

// A layer: the geometry and the looks of a view (every view has one, and
// the layer tree mirrors the view tree), or a free-standing layer.
// Geometry: bounds, position (of the anchor point in the superlayer),
// anchorPoint (unit coordinates, default 0.5, 0.5) and an affine transform;
// the frame is derived from them and setting it moves the position.
class Layer : public Object {
public:
    static LayerRef layer();

    Rect frame() const;
    void setFrame(const Rect& f);
    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& b) { bounds_ = b; }
    Point position() const { return position_; }
    void setPosition(Point p) { position_ = p; }
    Point anchorPoint() const { return anchor_; }
    void setAnchorPoint(Point p) { anchor_ = p; }
    AffineTransform affineTransform() const { return transform_; }
    void setAffineTransform(const AffineTransform& t) { transform_ = t; }
    // The 3-D transform; the layer's geometry follows its affine part (see
    // Transform3D.h), which is also what affineTransform() answers. After the
    // affine transform is set (here or by the view) it is that one.
    Transform3D transform() const;
    void setTransform(const Transform3D& t);
    double zPosition() const { return zPosition_; }
    void setZPosition(double z) { zPosition_ = z; }

    bool isHidden() const { return hidden_; }
    void setHidden(bool h) { hidden_ = h; }
    double opacity() const { return opacity_; }
    void setOpacity(double o) { opacity_ = o; }
    ColorRef backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const ColorRef& c) { backgroundColor_ = c; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r) { cornerRadius_ = r; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w) { borderWidth_ = w; }
    ColorRef borderColor() const { return borderColor_; }  // opaque black by default
    void setBorderColor(const ColorRef& c) { borderColor_ = c; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool m) { masksToBounds_ = m; }
    LayerRef mask() const { return mask_; }
    void setMask(const LayerRef& m) { mask_ = m; }
    ImageRef contents() const { return contents_; }
    void setContents(const ImageRef& image) { contents_ = image; }
    double contentsScale() const { return contentsScale_; }
    void setContentsScale(double s) { contentsScale_ = s; }
    ColorRef shadowColor() const { return shadowColor_; }  // opaque black by default
    void setShadowColor(const ColorRef& c) { shadowColor_ = c; }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double o) { shadowOpacity_ = o; }
    Size shadowOffset() const { return shadowOffset_; }  // (0, -3) by default
    void setShadowOffset(Size s) { shadowOffset_ = s; }
    double shadowRadius() const { return shadowRadius_; }  // 3 by default
    void setShadowRadius(double r) { shadowRadius_ = r; }
    const Path* shadowPath() const { return hasShadowPath_ ? &shadowPath_ : nullptr; }
    void setShadowPath(const Path* p);
    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool r) { shouldRasterize_ = r; }
    const String& name() const { return name_; }
    void setName(const String& n) { name_ = n; }

    // Sublayers in drawing order (the last on top).
    std::vector<LayerRef> sublayers() const { return sublayers_; }
    LayerRef superlayer() const { return superlayer_.lock(); }
    void addSublayer(const LayerRef& l);
    void insertSublayerAtIndex(const LayerRef& l, std::size_t index);
    void insertSublayerBelow(const LayerRef& l, const LayerRef& sibling);
    void insertSublayerAbove(const LayerRef& l, const LayerRef& sibling);
    void removeFromSuperlayer();
    // The view this layer backs (nil for a free-standing layer).
    std::shared_ptr<View> delegateView() const { return view_.lock(); }

    void setNeedsDisplay() { needsDisplay_ = true; }
    bool needsDisplay() const { return needsDisplay_; }
    void setNeedsLayout();
    void layoutIfNeeded();

    Point convertPointToLayer(Point p, const LayerRef& layer) const;
    Point convertPointFromLayer(Point p, const LayerRef& layer) const;
    Rect convertRectToLayer(const Rect& r, const LayerRef& layer) const;
    Rect convertRectFromLayer(const Rect& r, const LayerRef& layer) const;

    // Layer animations by key. Adding one under a key in use replaces it (the
    // replaced one stops unfinished). An animation that is removed on
    // completion leaves when the clock passes its begin time + duration x
    // repeats; its stop callback then answers finished = YES.
    void addAnimationForKey(const AnimationRef& a, const String& key);
    void removeAnimationForKey(const String& key);
    void removeAllAnimations();
    AnimationRef animationForKey(const String& key) const;
    std::vector<String> animationKeys() const;

    // Key-value access to the animatable properties ("opacity", "position",
    // "bounds", "cornerRadius", "transform.rotation.z" read only ...).
    Value valueForKey(const String& key) const override;
    String className() const override { return "CALayer"; }
    String description() const override;
    ~Layer() override;

protected:
    Layer() = default;
    friend struct UiAccess;
    friend class View;
    Point toSuperlayer(Point p) const;
    Point fromSuperlayer(Point p) const;

    Rect bounds_;
    Point position_;
    Point anchor_{0.5, 0.5};
    AffineTransform transform_;
    Transform3D transform3D_;
    double zPosition_ = 0;
    bool hidden_ = false;
    double opacity_ = 1;
    ColorRef backgroundColor_;
    ColorRef borderColor_ = Color::blackColor();
    ColorRef shadowColor_ = Color::blackColor();
    double cornerRadius_ = 0, borderWidth_ = 0;
    bool masksToBounds_ = false;
    LayerRef mask_;
    ImageRef contents_;
    double contentsScale_ = 1;
    double shadowOpacity_ = 0;
    Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    Path shadowPath_;
    bool hasShadowPath_ = false;
    bool shouldRasterize_ = false;
    String name_;
    std::vector<LayerRef> sublayers_;
    std::weak_ptr<Layer> superlayer_;
    std::weak_ptr<View> view_;
    bool needsDisplay_ = false;
    struct Running {
        String key;
        AnimationRef animation;
        unsigned long serial;
    };
    std::vector<Running> animations_;
    unsigned long animationSerial_ = 0;
    void finishAnimation(const String& key, unsigned long serial, bool finished);
};

// Shape layers: the path and its painting, as plain recorded properties.
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> layer();
    const Path& path() const { return path_; }
    void setPath(const Path& p) { path_ = p; }
    ColorRef fillColor() const { return fillColor_; }  // opaque black by default
    void setFillColor(const ColorRef& c) { fillColor_ = c; }
    ColorRef strokeColor() const { return strokeColor_; }  // nil by default
    void setStrokeColor(const ColorRef& c) { strokeColor_ = c; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double w) { lineWidth_ = w; }
    double strokeStart() const { return strokeStart_; }
    void setStrokeStart(double s) { strokeStart_ = s; }
    double strokeEnd() const { return strokeEnd_; }
    void setStrokeEnd(double e) { strokeEnd_ = e; }
    const String& lineCap() const { return lineCap_; }  // "butt", "round", "square"
    void setLineCap(const String& c) { lineCap_ = c; }
    const String& lineJoin() const { return lineJoin_; }  // "miter", "round", "bevel"
    void setLineJoin(const String& j) { lineJoin_ = j; }
    const String& fillRule() const { return fillRule_; }  // "non-zero", "even-odd"
    void setFillRule(const String& r) { fillRule_ = r; }
    const std::vector<double>& lineDashPattern() const { return dash_; }
    void setLineDashPattern(std::vector<double> d) { dash_ = std::move(d); }
    Value valueForKey(const String& key) const override;
    String className() const override { return "CAShapeLayer"; }

protected:
    ShapeLayer();
    friend struct UiAccess;
    Path path_;
    ColorRef fillColor_, strokeColor_;
    double lineWidth_ = 1, strokeStart_ = 0, strokeEnd_ = 1;
    String lineCap_ = "butt", lineJoin_ = "miter", fillRule_ = "non-zero";
    std::vector<double> dash_;
};

// Gradient layers: colours, locations and the axis, as plain recorded properties.
class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> layer();
    const std::vector<ColorRef>& colors() const { return colors_; }
    void setColors(std::vector<ColorRef> c) { colors_ = std::move(c); }
    const std::vector<double>& locations() const { return locations_; }  // empty: evenly spread
    void setLocations(std::vector<double> l) { locations_ = std::move(l); }
    Point startPoint() const { return start_; }  // (0.5, 0) by default
    void setStartPoint(Point p) { start_ = p; }
    Point endPoint() const { return end_; }  // (0.5, 1) by default
    void setEndPoint(Point p) { end_ = p; }
    const String& type() const { return type_; }  // "axial"
    void setType(const String& t) { type_ = t; }
    String className() const override { return "CAGradientLayer"; }

protected:
    GradientLayer() = default;
    friend struct UiAccess;
    std::vector<ColorRef> colors_;
    std::vector<double> locations_;
    Point start_{0.5, 0}, end_{0.5, 1};
    String type_ = "axial";
};

}  // namespace px::ui
