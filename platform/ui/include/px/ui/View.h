#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/base/String.h>
#include <px/ui/Color.h>
#include <px/ui/Geometry.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/Layer.h>
#include <px/ui/Make.h>
#include <px/ui/Responder.h>

namespace px::ui {

class View;
class Window;
class GestureRecognizer;
using ViewRef = std::shared_ptr<View>;
using WindowRef = std::shared_ptr<Window>;
using GestureRecognizerRef = std::shared_ptr<GestureRecognizer>;

enum class ContentMode {
    ScaleToFill = 0,
    ScaleAspectFit = 1,
    ScaleAspectFill = 2,
    Redraw = 3,
    Center = 4,
    Top = 5,
    Bottom = 6,
    Left = 7,
    Right = 8,
    TopLeft = 9,
    TopRight = 10,
    BottomLeft = 11,
    BottomRight = 12,
};

enum AutoresizingMask : unsigned {
    ViewAutoresizingNone = 0,
    ViewAutoresizingFlexibleLeftMargin = 1u << 0,
    ViewAutoresizingFlexibleWidth = 1u << 1,
    ViewAutoresizingFlexibleRightMargin = 1u << 2,
    ViewAutoresizingFlexibleTopMargin = 1u << 3,
    ViewAutoresizingFlexibleHeight = 1u << 4,
    ViewAutoresizingFlexibleBottomMargin = 1u << 5,
};

// Options of the block animations (the platform's bits; recorded only).
enum ViewAnimationOptions : unsigned {
    ViewAnimationOptionLayoutSubviews = 1u << 0,
    ViewAnimationOptionAllowUserInteraction = 1u << 1,
    ViewAnimationOptionBeginFromCurrentState = 1u << 2,
    ViewAnimationOptionRepeat = 1u << 3,
    ViewAnimationOptionAutoreverse = 1u << 4,
    ViewAnimationOptionCurveEaseInOut = 0,
    ViewAnimationOptionCurveEaseIn = 1u << 16,
    ViewAnimationOptionCurveEaseOut = 2u << 16,
    ViewAnimationOptionCurveLinear = 3u << 16,
    ViewAnimationOptionTransitionNone = 0,
    ViewAnimationOptionTransitionFlipFromLeft = 1u << 20,
    ViewAnimationOptionTransitionFlipFromRight = 2u << 20,
    ViewAnimationOptionTransitionCrossDissolve = 5u << 20,
};
enum class ViewAnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// A view: a rectangle in its superview with a layer, subviews in z-order
// (the last on top), layout and drawing passes, and hit testing.
//
// Geometry lives in the layer: frame is derived from center (the layer's
// position), bounds and transform. Setting the frame of a view with a
// non-identity transform sets center and bounds size from it as the
// platform does (undefined there; here the frame's centre and size).
class View : public Responder {
public:
    static ViewRef create();  // frame zero
    static ViewRef createWithFrame(const Rect& frame);
    // The init step create() runs after constructing.
    virtual void initWithFrame(const Rect& frame);

    // Geometry.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const;
    virtual void setBounds(const Rect& bounds);
    Point center() const;
    virtual void setCenter(Point c);
    AffineTransform transform() const;
    virtual void setTransform(const AffineTransform& t);

    // Looks.
    bool isHidden() const;
    virtual void setHidden(bool hidden);
    double alpha() const;
    virtual void setAlpha(double alpha);
    ColorRef backgroundColor() const;
    virtual void setBackgroundColor(const ColorRef& c);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }
    bool clipsToBounds() const;
    void setClipsToBounds(bool c);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode m);
    ColorRef tintColor() const;  // inherited from the superview when not set; system blue at the root
    virtual void setTintColor(const ColorRef& c);
    virtual void tintColorDidChange() {}
    LayerRef layer() const { return layer_; }

    // Identity.
    long tag() const { return tag_; }
    void setTag(long t) { tag_ = t; }
    // Depth-first, the view itself first; nil when none.
    ViewRef viewWithTag(long tag) const;
    const String& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const String& l) { accessibilityLabel_ = l; }
    const String& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(const String& i) { accessibilityIdentifier_ = i; }
    bool isAccessibilityElement() const { return accessibilityElement_; }
    void setIsAccessibilityElement(bool a) { accessibilityElement_ = a; }

    // Interaction.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    virtual void setUserInteractionEnabled(bool e) { userInteractionEnabled_ = e; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool e) { multipleTouchEnabled_ = e; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool e) { exclusiveTouch_ = e; }

    // Autoresizing: applied to the subviews when this view's bounds size
    // changes (autoresizesSubviews, on by default). Flexible parts share the
    // size change in proportion to their current lengths, as the platform does;
    // with no flexible part along an axis nothing moves along it.
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned m) { autoresizingMask_ = m; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool a) { autoresizesSubviews_ = a; }

    // Hierarchy.
    ViewRef superview() const { return superview_.lock(); }
    const std::vector<ViewRef>& subviews() const { return subviews_; }
    WindowRef window() const;
    // Adding a view moves it from its old superview; adding it to its own
    // superview brings it to the front.
    void addSubview(const ViewRef& v);
    void insertSubviewAtIndex(const ViewRef& v, std::size_t index);
    void insertSubviewAboveSubview(const ViewRef& v, const ViewRef& sibling);
    void insertSubviewBelowSubview(const ViewRef& v, const ViewRef& sibling);
    void bringSubviewToFront(const ViewRef& v);
    void sendSubviewToBack(const ViewRef& v);
    void exchangeSubviewAtIndexWithSubviewAtIndex(std::size_t a, std::size_t b);
    void removeFromSuperview();
    bool isDescendantOfView(const ViewRef& v) const;  // true for the view itself

    // Hooks.
    virtual void willMoveToSuperview(const ViewRef& newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(const WindowRef& newWindow) { (void)newWindow; }
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(const ViewRef& v) { (void)v; }
    virtual void willRemoveSubview(const ViewRef& v) { (void)v; }

    // Layout. setNeedsLayout marks the view; layoutIfNeeded runs the pending
    // layouts of the view and its subviews (top down, each pending view once
    // per pass; a view may change its own frame in layoutSubviews). A view is
    // marked when its bounds size changes and when subviews are added or
    // removed. Windows run their pass with layoutIfNeeded().
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    // Fitting: the default answers the current bounds size.
    virtual Size sizeThatFits(Size size) const;
    // Resizes the bounds to sizeThatFits(bounds size), keeping the origin.
    virtual void sizeToFit();
    virtual Size intrinsicContentSize() const { return {-1, -1}; }  // no intrinsic size

    // Drawing. setNeedsDisplay marks the view; displayIfNeeded runs drawRect
    // of every marked view in the tree (or display() one view at once) into a
    // fresh recording context the size of the bounds, kept as lastDrawing().
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect& r);
    bool needsDisplay() const { return needsDisplay_; }
    void displayIfNeeded();
    void display();
    virtual void drawRect(const Rect& rect) { (void)rect; }
    GraphicsContextRef lastDrawing() const { return lastDrawing_; }
    int drawCount() const { return drawCount_; }

    // Coordinates. A null view means the window's coordinates.
    Point convertPointToView(Point p, const ViewRef& view) const;
    Point convertPointFromView(Point p, const ViewRef& view) const;
    Rect convertRectToView(const Rect& r, const ViewRef& view) const;
    Rect convertRectFromView(const Rect& r, const ViewRef& view) const;

    // Hit testing: nil for a hidden view, alpha below 0.01, user interaction
    // off or a point outside; otherwise the front-most subview (last first)
    // that answers, else the view itself.
    virtual ViewRef hitTestWithEvent(Point p, const EventRef& event);
    virtual bool pointInsideWithEvent(Point p, const EventRef& event) const;

    // Gesture recognisers attached to this view (in the order added).
    void addGestureRecognizer(const GestureRecognizerRef& g);
    void removeGestureRecognizer(const GestureRecognizerRef& g);
    const std::vector<GestureRecognizerRef>& gestureRecognizers() const { return gestureRecognizers_; }
    // Asked before a recogniser on this view or an ancestor begins; the
    // default answers YES.
    virtual bool gestureRecognizerShouldBegin(const GestureRecognizerRef& g) {
        (void)g;
        return true;
    }

    // Editing: asks the first responder among this view and its subviews to
    // resign (force: it resigns even if it refuses). Answers whether the view
    // tree has no first responder afterwards.
    bool endEditing(bool force);

    // The controller whose view this is (set by the controller layer); it
    // becomes the view's next responder.
    void setOwnerController(const std::shared_ptr<Responder>& controller) { owner_ = controller; }
    std::shared_ptr<Responder> ownerController() const { return owner_.lock(); }

    ResponderRef nextResponder() const override;
    String className() const override { return "UIView"; }
    // "<UIView: 0x...; frame = (x y; w h); tag = n; ...>" in the platform's style.
    String description() const override;

    // ----- Animations -----
    using Block = std::function<void()>;
    using Completion = std::function<void(bool finished)>;
    // The new values apply at once; the completion runs on the main queue
    // with finished = YES when the clock passes delay + duration (a block
    // that changes no animatable property: at the next turn of the run loop,
    // after the delay). A nested animation keeps its own duration.
    static void animateWithDurationAnimations(double duration, Block animations);
    static void animateWithDurationAnimationsCompletion(double duration, Block animations, Completion completion);
    static void animateWithDurationDelayOptionsAnimationsCompletion(double duration, double delay, unsigned options,
                                                                    Block animations, Completion completion);
    static void animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
        double duration, double delay, double damping, double velocity, unsigned options, Block animations,
        Completion completion);
    static void transitionWithViewDurationOptionsAnimationsCompletion(const ViewRef& view, double duration,
                                                                      unsigned options, Block animations,
                                                                      Completion completion);
    static void transitionFromViewToViewDurationOptionsCompletion(const ViewRef& from, const ViewRef& to,
                                                                  double duration, unsigned options,
                                                                  Completion completion);
    // Runs the block with animations off (changes inside are not animated,
    // and count for no enclosing animation).
    static void performWithoutAnimation(Block block);
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);
    // Begin/commit animations; the did-stop callback stands for the
    // delegate's did-stop selector and gets the animation id and finished.
    static void beginAnimationsContext(const String& animationID, const ObjectRef& context = nullptr);
    static void setAnimationDuration(double d);
    static void setAnimationDelay(double d);
    static void setAnimationCurve(ViewAnimationCurve c);
    static void setAnimationRepeatCount(double r);
    static void setAnimationBeginsFromCurrentState(bool b);
    static void setAnimationDelegate(const std::weak_ptr<Object>& delegate);
    static void setAnimationDidStopCallback(std::function<void(const String& animationID, bool finished)> fn);
    static void setAnimationWillStartCallback(std::function<void(const String& animationID)> fn);
    static void commitAnimations();
    // The block animations whose completion has not run yet (for tests).
    static int pendingAnimationCount();
    // The duration of the innermost animation being set up (0 outside one).
    static double inheritedAnimationDuration();

    ~View() override;

protected:
    View();
    friend struct UiAccess;
    friend class Window;
    std::shared_ptr<Window> responderWindow() const override { return window(); }
    // Records a change of an animatable property for an open animation block.
    static void noteAnimatableChange();

    void moveToWindow(const WindowRef& w);
    void layoutPass();
    void displayPass();
    void resizeSubviews(Size oldSize);
    void insertAt(const ViewRef& v, std::size_t index);
    ViewRef hitTestBlocking(Point p, const EventRef& event);

    LayerRef layer_;
    std::weak_ptr<View> superview_;
    std::vector<ViewRef> subviews_;
    std::weak_ptr<Window> window_;
    std::weak_ptr<Responder> owner_;
    std::vector<GestureRecognizerRef> gestureRecognizers_;
    bool opaque_ = true;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    ColorRef tintColor_;
    long tag_ = 0;
    String accessibilityLabel_, accessibilityIdentifier_;
    bool accessibilityElement_ = false;
    bool userInteractionEnabled_ = true, multipleTouchEnabled_ = false, exclusiveTouch_ = false;
    unsigned autoresizingMask_ = 0;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = false, needsDisplay_ = false;
    // Whether this view or one below it may be marked: a pass skips a subtree without marks, as
    // the platform visits only the layers marked since the last frame. Every mark sets these
    // flags up to the root (stopping at the first ancestor that already has it), and a subtree
    // moved under a new superview carries its flags up with it.
    bool subtreeNeedsLayout_ = false, subtreeNeedsDisplay_ = false;
    void noteSubtreeNeedsLayout();
    void noteSubtreeNeedsDisplay();
    GraphicsContextRef lastDrawing_;
    int drawCount_ = 0;
};

using UIView = View;

}  // namespace px::ui
