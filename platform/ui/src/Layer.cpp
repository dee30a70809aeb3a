/*
 * Keeps a tree of layers with their geometry, converts points and rectangles between them, and
 * tracks running animations. Position, anchor, bounds and an affine transform are the stored
 * geometry; the frame is computed from them. Conversions climb from one layer to its root and
 * descend to the other, one step per parent. Each animation with a finite length gets a main queue
 * timer that reports its end and releases the pending transaction, and removal by hand goes
 * through the same finishing method. Shape layers add their own named values and pass other keys
 * to the base.
 */
#include <px/ui/Layer.h>

#include <algorithm>
#include <cmath>

#include <px/base/Format.h>
#include <px/dispatch/Queue.h>
#include <px/ui/Animation.h>
#include <px/ui/View.h>

namespace px::ui {

LayerRef Layer::layer() { return make<Layer>(); }
Layer::~Layer() = default;

// Lays the bounds out around the anchor, transforms them, then moves the anchor to position_. With
// size 100 x 50, anchor (0.5, 0.5) and position (60, 45), local starts at (-50, -25) and the
// untransformed frame at (10, 20).
Rect Layer::frame() const {
    Rect local(-anchor_.x * bounds_.size.width, -anchor_.y * bounds_.size.height, bounds_.size.width,
               bounds_.size.height);
    Rect r = transform_.apply(local);
    return r.offsetBy(position_.x, position_.y);
}

void Layer::setFrame(const Rect& f) {
    Rect s = f.standardized();
    if (transform_.isIdentity()) {
        bounds_.size = s.size;
        // The inverse of frame() for an untransformed layer: origin (10, 20) and size 100 x 50
        // with a centred anchor give position (60, 45).
        position_ = Point(s.origin.x + anchor_.x * s.size.width, s.origin.y + anchor_.y * s.size.height);
    } else {
        bounds_.size = s.size;
        position_ = Point(s.midX(), s.midY());
    }
}

// The 3D matrix is returned while its affine part still equals transform_. If transform_ has been
// changed separately, the 3D one is stale and a new one is built from the affine transform.
Transform3D Layer::transform() const {
    return transform3D_.affineTransform() == transform_ ? transform3D_ : Transform3D::makeAffineTransform(transform_);
}

void Layer::setTransform(const Transform3D& t) {
    transform3D_ = t;
    transform_ = t.affineTransform();
}

void Layer::setShadowPath(const Path* p) {
    // Kept apart from the path itself so that an empty path can be told from no path.
    hasShadowPath_ = p != nullptr;
    shadowPath_ = p ? *p : Path();
}

void Layer::addSublayer(const LayerRef& l) { insertSublayerAtIndex(l, sublayers_.size()); }

// Also moves a layer that already has a parent, in this tree or another. Null and the layer itself
// are ignored, and an index past the end means on top.
void Layer::insertSublayerAtIndex(const LayerRef& l, std::size_t index) {
    if (!l || l.get() == this) return;
    auto keep = l;
    if (auto old = l->superlayer()) {
        auto& v = old->sublayers_;
        auto it = std::find(v.begin(), v.end(), l);
        if (it != v.end()) {
            // Taking the layer out shifts later siblings down by one, so the target shifts too: in
            // [A, B, C], moving A to index 2 inserts at 1 and gives [B, A, C], with A still just
            // before C.
            if (old.get() == this && std::size_t(it - v.begin()) < index && index > 0) --index;
            v.erase(it);
        }
    }
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + std::ptrdiff_t(index), l);
    l->superlayer_ = self<Layer>();
}

// An unknown sibling puts the layer at the bottom; insertSublayerAbove puts it on top in that
// case.
void Layer::insertSublayerBelow(const LayerRef& l, const LayerRef& sibling) {
    auto it = std::find(sublayers_.begin(), sublayers_.end(), sibling);
    insertSublayerAtIndex(l, it == sublayers_.end() ? 0 : std::size_t(it - sublayers_.begin()));
}

void Layer::insertSublayerAbove(const LayerRef& l, const LayerRef& sibling) {
    auto it = std::find(sublayers_.begin(), sublayers_.end(), sibling);
    insertSublayerAtIndex(l, it == sublayers_.end() ? sublayers_.size() : std::size_t(it - sublayers_.begin()) + 1);
}

void Layer::removeFromSuperlayer() {
    auto sup = superlayer();
    if (!sup) return;
    // Holds a reference, since erasing the parent's entry may drop the last other one while
    // superlayer_ still has to be reset.
    auto keep = self<Layer>();
    auto& v = sup->sublayers_;
    v.erase(std::remove(v.begin(), v.end(), keep), v.end());
    superlayer_.reset();
}

// Layout is the business of the delegate view; a layer without one does nothing here.
void Layer::setNeedsLayout() {
    if (auto v = delegateView()) v->setNeedsLayout();
}
void Layer::layoutIfNeeded() {
    if (auto v = delegateView()) v->layoutIfNeeded();
}

Point Layer::toSuperlayer(Point p) const {
    // Makes the point relative to the anchor, the centre of the transform. Removing the bounds
    // origin here is what makes a scrolled layer's content move.
    Point local(p.x - bounds_.origin.x - anchor_.x * bounds_.size.width,
                p.y - bounds_.origin.y - anchor_.y * bounds_.size.height);
    Point t = transform_.apply(local);
    return Point(t.x + position_.x, t.y + position_.y);
}

// Undoes toSuperlayer in reverse order, so it needs a transform that can be inverted.
Point Layer::fromSuperlayer(Point p) const {
    Point t = transform_.invert().apply(Point(p.x - position_.x, p.y - position_.y));
    return Point(t.x + bounds_.origin.x + anchor_.x * bounds_.size.width,
                 t.y + bounds_.origin.y + anchor_.y * bounds_.size.height);
}

namespace {
// Runs from the layer itself up to its root, so callers walk it backwards to descend.
std::vector<const Layer*> chain(const Layer* l) {
    std::vector<const Layer*> out;
    for (; l; l = l->superlayer().get()) out.push_back(l);
    return out;
}
}  // namespace

// A null layer means the root's coordinates. Layers in different trees are converted as if their
// roots shared one space.
Point Layer::convertPointToLayer(Point p, const LayerRef& layer) const {
    // Up to the root, then down to the other layer.
    const Layer* root = this;
    for (const Layer* l = this; l; l = l->superlayer().get()) {
        root = l;
        // The root is skipped here and on the way down, so its own position and transform do not
        // count.
        if (l->superlayer()) p = l->toSuperlayer(p);
    }
    if (!layer) return p;
    auto down = chain(layer.get());
    for (auto it = down.rbegin(); it != down.rend(); ++it)
        if ((*it)->superlayer()) p = (*it)->fromSuperlayer(p);
    (void)root;
    return p;
}

Point Layer::convertPointFromLayer(Point p, const LayerRef& layer) const {
    // Converting from another layer is the same as that layer converting to this one. Without a
    // layer, the point is taken in root coordinates and only the descent is needed.
    if (layer) return layer->convertPointToLayer(p, std::const_pointer_cast<Layer>(self<Layer>()));
    auto down = chain(this);
    for (auto it = down.rbegin(); it != down.rend(); ++it)
        if ((*it)->superlayer()) p = (*it)->fromSuperlayer(p);
    return p;
}

Rect Layer::convertRectToLayer(const Rect& r, const LayerRef& layer) const {
    Rect s = r.standardized();
    // Under rotation the extremes can come from any corner, so all four are converted and their
    // bounding box returned: a 10 x 10 square turned by 45 degrees gives about 14.1 x 14.1.
    Point pts[4] = {{s.minX(), s.minY()}, {s.maxX(), s.minY()}, {s.minX(), s.maxY()}, {s.maxX(), s.maxY()}};
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (auto& p : pts) {
        Point q = convertPointToLayer(p, layer);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Layer::convertRectFromLayer(const Rect& r, const LayerRef& layer) const {
    if (layer) return layer->convertRectToLayer(r, std::const_pointer_cast<Layer>(self<Layer>()));
    Rect s = r.standardized();
    Point pts[4] = {{s.minX(), s.minY()}, {s.maxX(), s.minY()}, {s.minX(), s.maxY()}, {s.maxX(), s.maxY()}};
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (auto& p : pts) {
        Point q = convertPointFromLayer(p, nullptr);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void Layer::addAnimationForKey(const AnimationRef& a, const String& key) {
    if (!a) return;
    // An animation already under this key is stopped first, as unfinished. A nil key replaces
    // nothing, so several unnamed animations can run together.
    if (!key.isNil()) removeAnimationForKey(key);
    // A key can be reused while an older timer is pending; the serial keeps that timer from ending
    // the newer animation.
    unsigned long serial = ++animationSerial_;
    animations_.push_back({key, a, serial});
    auto done = Transaction::enterPending();
    if (a->didStart) a->didStart(a);
    double total = a->beginTime() + a->activeDuration();
    if (std::isinf(total)) {
        done();  // never ends by itself; it does not hold the transaction
        return;
    }
    // The timer does not keep the layer alive. If the layer is gone there is nothing to finish,
    // but done still runs, so the transaction is not left waiting.
    std::weak_ptr<Layer> w = self<Layer>();
    dispatch::Queue::main()->after(total, [w, key, serial, done] {
        if (auto l = w.lock()) l->finishAnimation(key, serial, true);
        done();
    });
}

void Layer::finishAnimation(const String& key, unsigned long serial, bool finished) {
    auto it =
        std::find_if(animations_.begin(), animations_.end(), [&](const Running& r) { return r.serial == serial; });
    // Already removed, for instance by hand before its timer fired; its stop callback has run, so
    // nothing more happens.
    if (it == animations_.end()) return;
    AnimationRef a = it->animation;
    if (finished && !a->isRemovedOnCompletion()) {
        // Stays attached (fill mode keeps showing its end); it is over though.
        if (a->didStop) a->didStop(a, true);
        return;
    }
    // Erased before didStop is called, so the callback may add or remove animations without
    // meeting this one again. The pointer in a keeps it alive until then.
    animations_.erase(it);
    (void)key;
    if (a->didStop) a->didStop(a, finished);
}

void Layer::removeAnimationForKey(const String& key) {
    for (auto& r : animations_)
        if (r.key == key) {
            // Finishing erases from the vector being walked, so the loop must end right after it.
            finishAnimation(key, r.serial, false);
            return;
        }
}

// Passing false makes finishAnimation erase the entry in every case, so the list shrinks. An
// animation added by a stop callback is removed as well.
void Layer::removeAllAnimations() {
    while (!animations_.empty()) finishAnimation(animations_.front().key, animations_.front().serial, false);
}

AnimationRef Layer::animationForKey(const String& key) const {
    for (auto& r : animations_)
        if (r.key == key) return r.animation;
    return nullptr;
}

// Animations added without a key are left out, though they are running.
std::vector<String> Layer::animationKeys() const {
    std::vector<String> out;
    for (auto& r : animations_)
        if (!r.key.isNil()) out.push_back(r.key);
    return out;
}

Value Layer::valueForKey(const String& key) const {
    if (key == "opacity") return opacity_;
    if (key == "cornerRadius") return cornerRadius_;
    if (key == "borderWidth") return borderWidth_;
    if (key == "zPosition") return zPosition_;
    if (key == "hidden") return hidden_;
    if (key == "position.x") return position_.x;
    if (key == "position.y") return position_.y;
    if (key == "bounds.size.width") return bounds_.size.width;
    if (key == "bounds.size.height") return bounds_.size.height;
    if (key == "shadowOpacity") return shadowOpacity_;
    if (key == "shadowRadius") return shadowRadius_;
    // Angle and scales are recovered from the matrix: a quarter turn has a = 0 and b = 1, giving
    // pi / 2. Scales come out non-negative, so a mirrored x axis (a = -1, b = 0) reads as scale 1
    // turned by pi.
    if (key == "transform.rotation.z" || key == "transform.rotation") return std::atan2(transform_.b, transform_.a);
    if (key == "transform.scale.x") return std::hypot(transform_.a, transform_.b);
    if (key == "transform.scale.y") return std::hypot(transform_.c, transform_.d);
    if (key == "backgroundColor") return Value(backgroundColor_);
    if (key == "borderColor") return Value(borderColor_);
    if (key == "name") return name_;
    return Object::valueForKey(key);
}

String Layer::description() const {
    return px::format("<%@: %p; frame = %@>", className(), (const void*)this, px::ui::description(frame()));
}

std::shared_ptr<ShapeLayer> ShapeLayer::layer() { return make<ShapeLayer>(); }
ShapeLayer::ShapeLayer() : fillColor_(Color::blackColor()) {}

// The shape's own keys are matched first; the rest, such as opacity, are answered by the base
// layer.
Value ShapeLayer::valueForKey(const String& key) const {
    if (key == "strokeStart") return strokeStart_;
    if (key == "strokeEnd") return strokeEnd_;
    if (key == "lineWidth") return lineWidth_;
    if (key == "fillColor") return Value(fillColor_);
    if (key == "strokeColor") return Value(strokeColor_);
    return Layer::valueForKey(key);
}

std::shared_ptr<GradientLayer> GradientLayer::layer() { return make<GradientLayer>(); }

}  // namespace px::ui
