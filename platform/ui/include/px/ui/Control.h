#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/ui/View.h>

namespace px::ui {

class Control;
using ControlRef = std::shared_ptr<Control>;

enum ControlEvents : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchDownRepeat = 1u << 1,
    ControlEventTouchDragInside = 1u << 2,
    ControlEventTouchDragOutside = 1u << 3,
    ControlEventTouchDragEnter = 1u << 4,
    ControlEventTouchDragExit = 1u << 5,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    ControlEventValueChanged = 1u << 12,
    ControlEventPrimaryActionTriggered = 1u << 13,
    ControlEventEditingDidBegin = 1u << 16,
    ControlEventEditingChanged = 1u << 17,
    ControlEventEditingDidEnd = 1u << 18,
    ControlEventEditingDidEndOnExit = 1u << 19,
    ControlEventAllTouchEvents = 0x00000FFFu,
    ControlEventAllEditingEvents = 0x000F0000u,
    ControlEventAllEvents = 0xFFFFFFFFu,
};

enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
    ControlStateFocused = 1u << 3,
};

enum class ControlContentHorizontalAlignment { Center = 0, Left = 1, Right = 2, Fill = 3 };
enum class ControlContentVerticalAlignment { Center = 0, Top = 1, Bottom = 2, Fill = 3 };

// A control: enabled, selected and highlighted states (overridable setters)
// and target-action. Every target-action pair is kept in the order added;
// sending events calls each pair whose events match, in that order (a pair
// added twice is kept once). Targets are held weakly; a pair whose target is
// gone is skipped.
//
// Touches: touch down highlights and sends touch-down; moving tracks
// inside/outside (the bounds grown by 70 points, as the platform does);
// lifting sends touch-up-inside or touch-up-outside and unhighlights; a
// cancelled touch sends touch-cancel. A disabled control takes no touches
// (hit testing passes through it to the views behind).
class Control : public View {
public:
    using Action = std::function<void(const ObjectRef& sender, const EventRef& event)>;
    static ControlRef create();
    static ControlRef createWithFrame(const Rect& frame);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool e);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool s);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h);
    unsigned state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }
    ControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(ControlContentHorizontalAlignment a) {
        hAlign_ = a;
        setNeedsLayout();
    }
    ControlContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(ControlContentVerticalAlignment a) {
        vAlign_ = a;
        setNeedsLayout();
    }

    // A closure for a target (held weakly); actionName names it (for
    // removal by name and for allTargets/actionsForTarget).
    void addTarget(const std::weak_ptr<Object>& target, const String& actionName, Action action, unsigned events);
    // A selector sent to the target through the runtime ("buttonClicked:"
    // gets the sender; "a:b:" gets sender and event).
    void addTargetActionForControlEvents(const ObjectRef& target, const String& selector, unsigned events);
    // A member function of the target: void T::m(const ObjectRef& sender).
    template <class T>
    void addTargetActionForControlEvents(const std::shared_ptr<T>& target, void (T::*m)(const ObjectRef&),
                                         unsigned events, const String& actionName = String()) {
        std::weak_ptr<T> w = target;
        addTarget(
            std::static_pointer_cast<Object>(target), actionName,
            [w, m](const ObjectRef& sender, const EventRef&) {
                if (auto t = w.lock()) ((*t).*m)(sender);
            },
            events);
    }
    // A closure without a target (kept until removed with removeAllTargets or
    // removeActionsNamed).
    void addAction(Action action, unsigned events, const String& actionName = String());
    // Removes the events from the target's pairs (a null target: every
    // target's; a nil name: every action). A pair with no event left goes.
    void removeTargetActionForControlEvents(const ObjectRef& target, const String& actionName, unsigned events);
    void removeAllTargets();
    std::vector<ObjectRef> allTargets() const;
    unsigned allControlEvents() const;
    // Action names the target has for one event kind.
    std::vector<String> actionsForTargetForControlEvent(const ObjectRef& target, unsigned event) const;

    void sendActionsForControlEvents(unsigned events);
    // Every action call passes here (override point).
    virtual void sendActionToForEvent(const Action& action, const ObjectRef& target, const EventRef& event);

    // Tracking (override points, the platform's).
    virtual bool beginTrackingWithTouch(const TouchRef& t, const EventRef& e);
    virtual bool continueTrackingWithTouch(const TouchRef& t, const EventRef& e);
    virtual void endTrackingWithTouch(const TouchRef& t, const EventRef& e);
    virtual void cancelTrackingWithEvent(const EventRef& e);

    void touchesBeganWithEvent(const TouchSet& touches, const EventRef& event) override;
    void touchesMovedWithEvent(const TouchSet& touches, const EventRef& event) override;
    void touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, const EventRef& event) override;
    ViewRef hitTestWithEvent(Point p, const EventRef& event) override;
    // A tap recogniser on an ancestor does not take a control's single tap.
    bool gestureRecognizerShouldBegin(const GestureRecognizerRef& g) override;
    String className() const override { return "UIControl"; }

protected:
    Control() = default;
    friend struct UiAccess;
    void sendEvents(unsigned events, const EventRef& event);
    bool inTrackingArea(const TouchRef& t) const;
    struct Pair {
        std::weak_ptr<Object> target;
        bool hasTarget = false;
        String name;
        Action action;
        unsigned events = 0;
    };
    std::vector<Pair> pairs_;
    bool enabled_ = true, selected_ = false, highlighted_ = false;
    bool tracking_ = false, touchInside_ = false;
    ControlContentHorizontalAlignment hAlign_ = ControlContentHorizontalAlignment::Center;
    ControlContentVerticalAlignment vAlign_ = ControlContentVerticalAlignment::Center;
};

using UIControl = Control;

}  // namespace px::ui
