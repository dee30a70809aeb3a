/*
 * Holds the data of touch input: a touch records one finger's phase, place, time and targets, and
 * an event bundles touches under one timestamp. The window writes the touch's public fields, and
 * views and recognisers read them through the accessors. Events own their touches, while touches
 * refer to views, windows and recognisers weakly, so input data never keeps the interface alive.
 */
#pragma once
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/ui/Geometry.h>

namespace px::ui {

// Smart pointers to these types need no full definition, so this header does not have to include
// the view headers.
class View;
class Window;
class GestureRecognizer;
class Touch;
class Event;
using TouchRef = std::shared_ptr<Touch>;
using EventRef = std::shared_ptr<Event>;

// The numbers are the platform's own, so they must not be reordered. Ended and Cancelled both
// finish a touch.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

// One finger on the screen. Locations are kept in window coordinates.
class Touch : public Object {
public:
    static TouchRef create();
    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    // Null when no view was set or the view has since been destroyed, so check the result before
    // use.
    std::shared_ptr<View> view() const { return view_.lock(); }
    std::shared_ptr<Window> window() const { return window_.lock(); }
    // In the view's coordinates (window coordinates for a null view).
    Point locationInView(const std::shared_ptr<View>& view) const;
    Point previousLocationInView(const std::shared_ptr<View>& view) const;
    // Entries are weak: lock each one and skip those that come back null.
    const std::vector<std::weak_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    String className() const override { return "UITouch"; }

    // Driven by Window's synthetic touch API.
    TouchPhase phase_ = TouchPhase::Began;
    double timestamp_ = 0;
    int tapCount_ = 1;
    Point location_, previous_;
    std::weak_ptr<View> view_;
    std::weak_ptr<Window> window_;
    std::vector<std::weak_ptr<GestureRecognizer>> recognizers_;
    bool deliveredToView_ = true;  // false once a recognizer cancelled it for its view

protected:
    Touch() = default;
    friend struct UiAccess;
};

enum class EventType { Touches = 0, Motion = 1, RemoteControl = 2, Presses = 3 };

class Event : public Object {
public:
    static EventRef create(std::vector<TouchRef> touches, double timestamp);
    // Fixed, whatever the event holds: this class never reports the other event types.
    EventType type() const { return EventType::Touches; }
    double timestamp() const { return timestamp_; }
    // Refers to the event's own list, so keep the event alive while using it; touchesForView
    // returns a separate vector.
    const std::vector<TouchRef>& allTouches() const { return touches_; }
    std::vector<TouchRef> touchesForView(const std::shared_ptr<View>& view) const;
    String className() const override { return "UITouchesEvent"; }

protected:
    Event() = default;
    friend struct UiAccess;
    std::vector<TouchRef> touches_;
    double timestamp_ = 0;
};

using TouchSet = std::vector<TouchRef>;

}  // namespace px::ui
