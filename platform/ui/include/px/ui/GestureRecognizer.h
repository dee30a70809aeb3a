#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/ui/Geometry.h>
#include <px/ui/Make.h>
#include <px/ui/Touch.h>

namespace px::ui {

class View;
class GestureRecognizer;
using GestureRecognizerRef = std::shared_ptr<GestureRecognizer>;

enum class GestureRecognizerState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };
inline constexpr GestureRecognizerState GestureRecognizerStateRecognized = GestureRecognizerState::Ended;

// The delegate's optional questions, one capability each (default: YES).
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
};
class GestureRecognizerDelegateShouldBegin {
public:
    virtual ~GestureRecognizerDelegateShouldBegin() = default;
    virtual bool gestureRecognizerShouldBegin(const GestureRecognizerRef& g) = 0;
};
class GestureRecognizerDelegateShouldReceiveTouch {
public:
    virtual ~GestureRecognizerDelegateShouldReceiveTouch() = default;
    virtual bool gestureRecognizerShouldReceiveTouch(const GestureRecognizerRef& g, const TouchRef& t) = 0;
};
class GestureRecognizerDelegateShouldRecognizeSimultaneously {
public:
    virtual ~GestureRecognizerDelegateShouldRecognizeSimultaneously() = default;
    virtual bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(
        const GestureRecognizerRef& g, const GestureRecognizerRef& other) = 0;
};

// A gesture recogniser attached to a view sees the touches that hit the view
// or its subviews before the hit view does. Its actions run (in the order
// added) on every change to Began, Changed, Ended or Cancelled. When it
// begins or recognises: the delegate's shouldBegin and the hit view's (and
// its own view's) gestureRecognizerShouldBegin are asked first (NO: it
// fails); the other recognisers still possible for those touches fail unless
// either delegate allows recognising simultaneously; and with
// cancelsTouchesInView (default YES) the hit view gets touchesCancelled and
// no more of those touches.
class GestureRecognizer : public Object {
public:
    using Action = std::function<void(const GestureRecognizerRef&)>;
    static GestureRecognizerRef create(Action action = nullptr);  // a recogniser that never recognises by itself

    void addTarget(const std::weak_ptr<Object>& target, Action action);
    void addAction(Action action);               // no target
    void removeTarget(const ObjectRef& target);  // null: every target
    template <class T>
    void addTargetAction(const std::shared_ptr<T>& target, void (T::*m)(const GestureRecognizerRef&)) {
        std::weak_ptr<T> w = target;
        addTarget(std::static_pointer_cast<Object>(target), [w, m](const GestureRecognizerRef& g) {
            if (auto t = w.lock()) ((*t).*m)(g);
        });
    }

    GestureRecognizerState state() const { return state_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);  // turning it off cancels a running gesture
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool c) { cancelsTouchesInView_ = c; }
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool d) { delaysTouchesBegan_ = d; }
    bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
    void setDelaysTouchesEnded(bool d) { delaysTouchesEnded_ = d; }
    std::shared_ptr<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<Object>& d) { delegate_ = d; }
    // This recogniser waits for the other to fail before it recognises.
    void requireGestureRecognizerToFail(const GestureRecognizerRef& other) { requiredToFail_.push_back(other); }

    // The centroid of the current touches.
    Point locationInView(const std::shared_ptr<View>& view) const;
    Point locationOfTouchInView(std::size_t index, const std::shared_ptr<View>& view) const;
    std::size_t numberOfTouches() const { return touches_.size(); }

    // Subclass points.
    virtual void touchesBegan(const TouchSet& touches, const EventRef& event);
    virtual void touchesMoved(const TouchSet& touches, const EventRef& event);
    virtual void touchesEnded(const TouchSet& touches, const EventRef& event);
    virtual void touchesCancelled(const TouchSet& touches, const EventRef& event);
    virtual void reset();
    // Moves the state (running the actions and the rules above).
    void setState(GestureRecognizerState s);

    String className() const override { return "UIGestureRecognizer"; }

protected:
    GestureRecognizer() = default;
    friend struct UiAccess;
    friend class View;
    friend class Window;
    bool mayBegin();
    struct Target {
        std::weak_ptr<Object> target;
        bool hasTarget = false;
        Action action;
    };
    std::vector<Target> targets_;
    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    std::weak_ptr<View> view_;
    std::weak_ptr<Object> delegate_;
    std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
    bool enabled_ = true, cancelsTouchesInView_ = true, delaysTouchesBegan_ = false, delaysTouchesEnded_ = true;
    std::vector<TouchRef> touches_;  // the touches down now
    unsigned long generation_ = 0;   // bumps on reset
};

// Taps: recognised when the required number of taps (each within 0.35 s of
// the last, moving less than 10 points) of the required number of fingers ends.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<TapGestureRecognizer> create(Action action = nullptr);
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int n) { taps_ = n; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = n; }
    void touchesBegan(const TouchSet& touches, const EventRef& event) override;
    void touchesMoved(const TouchSet& touches, const EventRef& event) override;
    void touchesEnded(const TouchSet& touches, const EventRef& event) override;
    void touchesCancelled(const TouchSet& touches, const EventRef& event) override;
    void reset() override;
    String className() const override { return "UITapGestureRecognizer"; }

protected:
    TapGestureRecognizer() = default;
    friend struct UiAccess;
    int taps_ = 1, touchesRequired_ = 1;
    int count_ = 0, maxTouches_ = 0;
    double lastEnd_ = -1;
    Point start_;
};

// Long presses: Began once the fingers stayed down for minimumPressDuration
// (0.5 s on the dispatch clock) moving less than allowableMovement (10
// points), then Changed on every move, Ended when a finger lifts (Cancelled
// on a cancelled touch). Failed when lifted or moved too far before that.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<LongPressGestureRecognizer> create(Action action = nullptr);
    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double d) { minimumPressDuration_ = d; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double m) { allowableMovement_ = m; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = n; }
    void touchesBegan(const TouchSet& touches, const EventRef& event) override;
    void touchesMoved(const TouchSet& touches, const EventRef& event) override;
    void touchesEnded(const TouchSet& touches, const EventRef& event) override;
    void touchesCancelled(const TouchSet& touches, const EventRef& event) override;
    String className() const override { return "UILongPressGestureRecognizer"; }

protected:
    LongPressGestureRecognizer() = default;
    friend struct UiAccess;
    double minimumPressDuration_ = 0.5, allowableMovement_ = 10;
    int touchesRequired_ = 1;
    Point start_;
};

// Pans: Began once the fingers moved 10 points from where they went down,
// Changed on each move after, Ended when the last lifts. The translation is
// the movement since it went down (or since setTranslationInView); the
// velocity is points per second over the last move on the dispatch clock.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PanGestureRecognizer> create(Action action = nullptr);
    std::size_t minimumNumberOfTouches() const { return minTouches_; }
    void setMinimumNumberOfTouches(std::size_t n) { minTouches_ = n; }
    std::size_t maximumNumberOfTouches() const { return maxTouches_; }
    void setMaximumNumberOfTouches(std::size_t n) { maxTouches_ = n; }
    Point translationInView(const std::shared_ptr<View>& view) const;
    void setTranslationInView(Point t, const std::shared_ptr<View>& view);
    Point velocityInView(const std::shared_ptr<View>& view) const;
    void touchesBegan(const TouchSet& touches, const EventRef& event) override;
    void touchesMoved(const TouchSet& touches, const EventRef& event) override;
    void touchesEnded(const TouchSet& touches, const EventRef& event) override;
    void touchesCancelled(const TouchSet& touches, const EventRef& event) override;
    void reset() override;
    String className() const override { return "UIPanGestureRecognizer"; }

protected:
    PanGestureRecognizer() = default;
    friend struct UiAccess;
    std::size_t minTouches_ = 1, maxTouches_ = 1000000;
    Point origin_;    // window coordinates
    Point last_;      // window coordinates
    Point velocity_;  // window points per second
    double lastTime_ = 0;
};

enum SwipeGestureRecognizerDirection : unsigned {
    SwipeGestureRecognizerDirectionRight = 1u << 0,
    SwipeGestureRecognizerDirectionLeft = 1u << 1,
    SwipeGestureRecognizerDirectionUp = 1u << 2,
    SwipeGestureRecognizerDirectionDown = 1u << 3,
};

// Swipes: recognised when a finger moved at least 50 points, mostly along
// an allowed direction, and lifted.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<SwipeGestureRecognizer> create(Action action = nullptr);
    unsigned direction() const { return direction_; }
    void setDirection(unsigned d) { direction_ = d; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = n; }
    void touchesBegan(const TouchSet& touches, const EventRef& event) override;
    void touchesEnded(const TouchSet& touches, const EventRef& event) override;
    void touchesCancelled(const TouchSet& touches, const EventRef& event) override;
    String className() const override { return "UISwipeGestureRecognizer"; }

protected:
    SwipeGestureRecognizer() = default;
    friend struct UiAccess;
    unsigned direction_ = SwipeGestureRecognizerDirectionRight;
    int touchesRequired_ = 1;
    Point start_;
};

}  // namespace px::ui
