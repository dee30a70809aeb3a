/*
 * Maintains a tree of views, each backed by a layer that stores its geometry and looks. Tree
 * changes go through insertAt and removeFromSuperview, which keep subviews, sublayers, superview
 * links and windows in step and call the hooks around each change. Layout and drawing are
 * deferred: a request marks the view and its ancestors, and a later pass walks down the marked
 * branches and clears the marks. Hit testing, coordinate conversion and first responder handling
 * rely on the same tree.
 */
#include <px/ui/View.h>

#include <algorithm>
#include <cmath>

#include <px/base/Format.h>
#include <px/ui/GestureRecognizer.h>
#include <px/ui/Window.h>

namespace px::ui {

View::View() { layer_ = Layer::layer(); }

View::~View() = default;

ViewRef View::create() { return createWithFrame(Rect()); }

ViewRef View::createWithFrame(const Rect& frame) {
    auto v = make<View>();
    v->initWithFrame(frame);
    return v;
}

void View::initWithFrame(const Rect& frame) {
    // The link back to the view is set before the first frame reaches the layer.
    layer_->view_ = self<View>();
    layer_->setFrame(frame);
}

// ----- Geometry -----

Rect View::frame() const { return layer_->frame(); }

void View::setFrame(const Rect& f) {
    Rect old = frame();
    Size oldSize = layer_->bounds_.size;
    layer_->setFrame(f);
    if (!(old == frame())) noteAnimatableChange();
    // Compares bounds sizes, not frames, because subviews are placed in bounds; a plain move
    // leaves them alone.
    if (!(oldSize == layer_->bounds_.size)) resizeSubviews(oldSize);
}

Rect View::bounds() const { return layer_->bounds(); }

void View::setBounds(const Rect& b) {
    Rect old = layer_->bounds_;
    layer_->bounds_ = b.standardized();
    if (!(old == layer_->bounds_)) noteAnimatableChange();
    if (!(old.size == layer_->bounds_.size)) resizeSubviews(old.size);
}

Point View::center() const { return layer_->position(); }

void View::setCenter(Point c) {
    if (!(c == layer_->position_)) noteAnimatableChange();
    layer_->position_ = c;
}

AffineTransform View::transform() const { return layer_->affineTransform(); }

void View::setTransform(const AffineTransform& t) {
    if (!(t == layer_->transform_)) noteAnimatableChange();
    layer_->transform_ = t;
}

// Shares the size change among the flexible parts in proportion to their old lengths. Say the old
// width is 200 and a subview has x 20 and width 100, leaving 80 on the right. If the view grows by
// 90 with width and right margin flexible, the width gains 90 * 100 / 180 = 50 and the margin 40.
void View::resizeSubviews(Size old) {
    setNeedsLayout();
    if (!autoresizesSubviews_) return;
    Size now = layer_->bounds_.size;
    double dw = now.width - old.width, dh = now.height - old.height;
    for (auto& sv : subviews_) {
        unsigned m = sv->autoresizingMask_;
        if (!m) continue;
        Rect f = sv->frame();
        auto share = [](double delta, double lead, double len, double trail, bool fl, bool fw, bool ft, double& x,
                        double& w) {
            double total = (fl ? lead : 0) + (fw ? len : 0) + (ft ? trail : 0);
            int n = int(fl) + int(fw) + int(ft);
            if (!n) return;
            auto part = [&](bool on, double length) {
                if (!on) return 0.0;
                // When the flexible parts add up to nothing there is no proportion to follow, so
                // they share the change equally.
                return total > 0 ? delta * length / total : delta / n;
            };
            x += part(fl, lead);
            w += part(fw, len);
        };
        double x = f.origin.x, w = f.size.width, y = f.origin.y, h = f.size.height;
        share(dw, f.origin.x, f.size.width, old.width - f.maxX(), m & ViewAutoresizingFlexibleLeftMargin,
              m & ViewAutoresizingFlexibleWidth, m & ViewAutoresizingFlexibleRightMargin, x, w);
        share(dh, f.origin.y, f.size.height, old.height - f.maxY(), m & ViewAutoresizingFlexibleTopMargin,
              m & ViewAutoresizingFlexibleHeight, m & ViewAutoresizingFlexibleBottomMargin, y, h);
        sv->setFrame(Rect(x, y, std::max(0.0, w), std::max(0.0, h)));
    }
}

// ----- Looks -----

bool View::isHidden() const { return layer_->isHidden(); }
void View::setHidden(bool h) { layer_->setHidden(h); }
double View::alpha() const { return layer_->opacity(); }
void View::setAlpha(double a) {
    if (a != layer_->opacity_) noteAnimatableChange();
    layer_->setOpacity(a);
}
ColorRef View::backgroundColor() const { return layer_->backgroundColor(); }
void View::setBackgroundColor(const ColorRef& c) {
    if (!px::isEqual(c, layer_->backgroundColor_)) noteAnimatableChange();
    layer_->setBackgroundColor(c);
}
bool View::clipsToBounds() const { return layer_->masksToBounds(); }
void View::setClipsToBounds(bool c) { layer_->setMasksToBounds(c); }
void View::setContentMode(ContentMode m) { contentMode_ = m; }

// The nearest view up the tree with its own tint decides; without one, the result is the fixed
// blue below.
ColorRef View::tintColor() const {
    if (tintColor_) return tintColor_;
    if (auto s = superview()) return s->tintColor();
    return Color::colorWithRedGreenBlueAlpha(0, 122 / 255.0, 1, 1);
}

void View::setTintColor(const ColorRef& c) {
    tintColor_ = c;
    tintColorDidChange();
}

// Searches depth first, starting with this view, so the earliest match in subview order wins when
// tags repeat.
ViewRef View::viewWithTag(long tag) const {
    if (tag_ == tag) return std::const_pointer_cast<View>(self<View>());
    for (auto& s : subviews_)
        if (auto v = s->viewWithTag(tag)) return v;
    return nullptr;
}

// ----- Hierarchy -----

WindowRef View::window() const { return window_.lock(); }

void View::moveToWindow(const WindowRef& w) {
    // Stops the walk for the whole subtree. A view moved between parents in the same window thus
    // keeps its first responder status.
    if (window_.lock() == w) return;
    willMoveToWindow(w);
    // A first responder leaving its window resigns.
    if (auto old = window_.lock()) {
        if (old->firstResponder_.lock().get() == static_cast<Responder*>(this)) resignFirstResponder();
        // Resigning can be refused, so the slot is cleared anyway; the old window must not keep
        // pointing at a view that has left.
        if (old->firstResponder_.lock().get() == static_cast<Responder*>(this)) old->firstResponder_.reset();
    }
    window_ = w;
    // Iterates over a copy since the hooks may change the subview list. Children finish moving
    // before this view's didMoveToWindow runs.
    for (auto& s : std::vector<ViewRef>(subviews_)) s->moveToWindow(w);
    didMoveToWindow();
}

void View::insertAt(const ViewRef& v, std::size_t index) {
    if (!v || v.get() == this) return;
    auto keep = v;
    auto me = self<View>();
    auto old = v->superview();
    if (old.get() == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), v);
        std::size_t at = std::size_t(it - subviews_.begin());
        subviews_.erase(it);
        // The index counts positions before the view was taken out, so later ones shift down by
        // one. Moving A to index 2 in [A, B, C] leaves [B, C], the index becomes 1, and the result
        // is [B, A, C].
        if (at < index && index > 0) --index;
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + std::ptrdiff_t(index), v);
        layer_->insertSublayerAtIndex(v->layer_, index);
        return;
    }
    v->willMoveToSuperview(me);
    if (old) {
        old->willRemoveSubview(v);
        auto& os = old->subviews_;
        os.erase(std::remove(os.begin(), os.end(), v), os.end());
        v->layer_->removeFromSuperlayer();
        old->setNeedsLayout();
    }
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + std::ptrdiff_t(index), v);
    layer_->insertSublayerAtIndex(v->layer_, index);
    v->superview_ = me;
    // The marks may have been set while v had no parent, so they stopped at v. Without passing
    // them on here, a pass from above would skip the new branch.
    if (v->subtreeNeedsLayout_) noteSubtreeNeedsLayout();
    if (v->subtreeNeedsDisplay_) noteSubtreeNeedsDisplay();
    WindowRef w = window();
    // When the parent is itself a window, its children belong to that window.
    if (auto asWindow = std::dynamic_pointer_cast<Window>(me)) w = asWindow;
    v->moveToWindow(w);
    v->didMoveToSuperview();
    didAddSubview(v);
    setNeedsLayout();
}

void View::addSubview(const ViewRef& v) { insertAt(v, subviews_.size()); }
void View::insertSubviewAtIndex(const ViewRef& v, std::size_t index) { insertAt(v, index); }

void View::insertSubviewAboveSubview(const ViewRef& v, const ViewRef& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // An unknown sibling puts the view on top here, and at the bottom in
    // insertSubviewBelowSubview.
    insertAt(v, it == subviews_.end() ? subviews_.size() : std::size_t(it - subviews_.begin()) + 1);
}

void View::insertSubviewBelowSubview(const ViewRef& v, const ViewRef& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    insertAt(v, it == subviews_.end() ? 0 : std::size_t(it - subviews_.begin()));
}

void View::bringSubviewToFront(const ViewRef& v) {
    if (v && v->superview().get() == this) insertAt(v, subviews_.size());
}

void View::sendSubviewToBack(const ViewRef& v) {
    if (v && v->superview().get() == this) insertAt(v, 0);
}

void View::exchangeSubviewAtIndexWithSubviewAtIndex(std::size_t a, std::size_t b) {
    if (a >= subviews_.size() || b >= subviews_.size() || a == b) return;
    std::swap(subviews_[a], subviews_[b]);
    auto& ls = layer_->sublayers_;
    // The layers are looked up by identity, and swapped only if both are found, so that drawing
    // order follows subview order. No hooks run and no layout is requested.
    auto ia = std::find(ls.begin(), ls.end(), subviews_[a]->layer_);
    auto ib = std::find(ls.begin(), ls.end(), subviews_[b]->layer_);
    if (ia != ls.end() && ib != ls.end()) std::iter_swap(ia, ib);
}

void View::removeFromSuperview() {
    auto sup = superview();
    if (!sup) return;
    // The superview's list may hold the last reference, so this one keeps the view alive through
    // the remaining steps.
    auto keep = self<View>();
    willMoveToSuperview(nullptr);
    sup->willRemoveSubview(keep);
    auto& s = sup->subviews_;
    s.erase(std::remove(s.begin(), s.end(), keep), s.end());
    layer_->removeFromSuperlayer();
    superview_.reset();
    moveToWindow(nullptr);
    didMoveToSuperview();
    sup->setNeedsLayout();
}

bool View::isDescendantOfView(const ViewRef& v) const {
    for (const View* p = this; p; p = p->superview().get())
        if (p == v.get()) return true;
    return false;
}

ResponderRef View::nextResponder() const {
    // An owner comes before the superview in the chain.
    if (auto c = owner_.lock()) return c;
    return superview();
}

// ----- Layout -----

void View::setNeedsLayout() {
    needsLayout_ = true;
    noteSubtreeNeedsLayout();
}

void View::noteSubtreeNeedsLayout() {
    // Stops at the first marked ancestor, which is enough because a marked view's ancestors are
    // marked too. This keeps repeated requests cheap.
    for (View* v = this; v && !v->subtreeNeedsLayout_; v = v->superview_.lock().get()) v->subtreeNeedsLayout_ = true;
}

void View::noteSubtreeNeedsDisplay() {
    for (View* v = this; v && !v->subtreeNeedsDisplay_; v = v->superview_.lock().get()) v->subtreeNeedsDisplay_ = true;
}

void View::layoutIfNeeded() {
    // Up to the topmost pending ancestor: the platform lays out from there.
    View* top = this;
    // The loop runs on to the root instead of stopping at the first hit, so the highest pending
    // ancestor wins.
    for (View* p = superview().get(); p; p = p->superview().get())
        if (p->needsLayout_) top = p;
    top->layoutPass();
}

void View::layoutPass() {
    if (!subtreeNeedsLayout_) return;
    // Cleared before laying out, so that requests made by layoutSubviews can mark this view again
    // and the children it touched are reached below.
    subtreeNeedsLayout_ = false;
    auto keep = self<View>();
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
        // A view changing its own frame here does not lay it out again in this pass.
        needsLayout_ = false;
    }
    for (auto& s : std::vector<ViewRef>(subviews_)) s->layoutPass();
}

Size View::sizeThatFits(Size) const { return bounds().size; }

void View::sizeToFit() {
    Size s = sizeThatFits(bounds().size);
    Rect f = frame();
    setFrame(Rect(f.origin, s));
}

// ----- Drawing -----

void View::setNeedsDisplay() {
    needsDisplay_ = true;
    layer_->needsDisplay_ = true;
    noteSubtreeNeedsDisplay();
}
// The rectangle is ignored; the whole view is redrawn.
void View::setNeedsDisplayInRect(const Rect&) { setNeedsDisplay(); }

void View::display() {
    // Both flags are cleared before drawRect, so a redraw requested while drawing survives for the
    // next pass.
    needsDisplay_ = false;
    layer_->needsDisplay_ = false;
    Rect b = bounds();
    auto ctx = GraphicsContext::createRecording(b.size);
    // Lets drawRect work in bounds coordinates: with a bounds origin of (0, 40), a point at y = 40
    // lands on the top edge of the recording.
    ctx->translateCTM(-b.origin.x, -b.origin.y);
    UIGraphicsPushContext(ctx);
    drawRect(b);
    UIGraphicsPopContext();
    lastDrawing_ = ctx;
    ++drawCount_;
}

void View::displayPass() {
    if (!subtreeNeedsDisplay_) return;
    subtreeNeedsDisplay_ = false;
    auto keep = self<View>();
    if (needsDisplay_) display();
    for (auto& s : std::vector<ViewRef>(subviews_)) s->displayPass();
}

// Starts at this view, unlike layoutIfNeeded, which climbs to a pending ancestor first.
void View::displayIfNeeded() { displayPass(); }

// ----- Coordinates -----

Point View::convertPointToView(Point p, const ViewRef& view) const {
    return layer_->convertPointToLayer(p, view ? view->layer_ : nullptr);
}
Point View::convertPointFromView(Point p, const ViewRef& view) const {
    return layer_->convertPointFromLayer(p, view ? view->layer_ : nullptr);
}
Rect View::convertRectToView(const Rect& r, const ViewRef& view) const {
    return layer_->convertRectToLayer(r, view ? view->layer_ : nullptr);
}
Rect View::convertRectFromView(const Rect& r, const ViewRef& view) const {
    return layer_->convertRectFromLayer(r, view ? view->layer_ : nullptr);
}

// ----- Hit testing -----

bool View::pointInsideWithEvent(Point p, const EventRef&) const { return bounds().contains(p); }

// The point is in this view's own coordinates. Because it is tested against this view before any
// child, a child reaching outside the default bounds area cannot be hit there. Hidden, nearly
// transparent or disabled views exclude their whole subtree.
ViewRef View::hitTestWithEvent(Point p, const EventRef& event) {
    if (isHidden() || alpha() < 0.01 || !userInteractionEnabled_) return nullptr;
    if (!pointInsideWithEvent(p, event)) return nullptr;
    // Goes from last to first, as later subviews lie on top.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto sv = *it;
        Point q = sv->layer_->fromSuperlayer(p);
        if (auto hit = sv->hitTestWithEvent(q, event)) return hit;
    }
    return self<View>();
}

// ----- Gestures -----

void View::addGestureRecognizer(const GestureRecognizerRef& g) {
    if (!g) return;
    // A recognizer belongs to one view at a time. Adding it to the same view again resets it and
    // moves it to the end.
    if (auto old = g->view()) old->removeGestureRecognizer(g);
    gestureRecognizers_.push_back(g);
    g->view_ = self<View>();
}

void View::removeGestureRecognizer(const GestureRecognizerRef& g) {
    auto it = std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), g);
    if (it == gestureRecognizers_.end()) return;
    gestureRecognizers_.erase(it);
    g->view_.reset();
    g->reset();
}

// ----- Editing -----

bool View::endEditing(bool force) {
    auto w = window();
    if (!w) return true;
    auto fr = w->firstResponder();
    auto fv = std::dynamic_pointer_cast<View>(fr);
    if (!fv || !fv->isDescendantOfView(self<View>())) return true;
    // With force, a refusal is overridden by emptying the window's slot directly. The return value
    // tells whether the first responder is now outside this subtree.
    if (!fv->resignFirstResponder() && force) {
        w->firstResponder_.reset();
    }
    return w->firstResponder() == nullptr || !std::dynamic_pointer_cast<View>(w->firstResponder()) ||
           !std::dynamic_pointer_cast<View>(w->firstResponder())->isDescendantOfView(self<View>());
}

String View::description() const {
    Rect f = frame();
    String s = px::format("<%@: %p; frame = (%g %g; %g %g)", className(), (const void*)this, f.origin.x, f.origin.y,
                          f.size.width, f.size.height);
    if (isHidden()) s += "; hidden = YES";
    if (alpha() != 1) s += px::format("; alpha = %g", alpha());
    if (tag_) s += px::format("; tag = %ld", tag_);
    if (!userInteractionEnabled_) s += "; userInteractionEnabled = NO";
    s += px::format("; layer = <CALayer: %p>>", (const void*)layer_.get());
    return s;
}

}  // namespace px::ui
