/*
 * Turns touches on a view into control events and runs the actions registered for them.
 * Registrations are pairs of an optional target, a name, an action and a mask of events, and
 * sendEvents runs those whose mask overlaps the events sent. The touch methods update tracking and
 * highlight first and send events last, so an action sees the control in its new state. Targets
 * are held weakly, and one that has gone is passed over.
 */
#include <px/ui/Control.h>

#include <algorithm>

#include <px/dispatch/Clock.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Selector.h>
#include <px/ui/GestureRecognizer.h>

namespace px::ui {

ControlRef Control::create() { return createWithFrame(Rect()); }

ControlRef Control::createWithFrame(const Rect& frame) {
    auto c = make<Control>();
    c->initWithFrame(frame);
    return c;
}

void Control::setEnabled(bool e) {
    enabled_ = e;
    setNeedsLayout();
}
void Control::setSelected(bool s) {
    selected_ = s;
    setNeedsLayout();
}
void Control::setHighlighted(bool h) {
    highlighted_ = h;
    setNeedsLayout();
}

// The flags combine, so a selected control under a finger reports Highlighted and Selected
// together.
unsigned Control::state() const {
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

void Control::addTarget(const std::weak_ptr<Object>& target, const String& name, Action action, unsigned events) {
    auto t = target.lock();
    for (auto& p : pairs_)
        if (p.hasTarget && p.target.lock() == t && !name.isNil() && p.name == name) {
            // The same target and name registered again widens the existing mask and keeps the
            // first action, so one event does not fire it twice. A nil name never matches, so it
            // adds a new pair.
            p.events |= events;
            return;
        }
    pairs_.push_back({target, true, name, std::move(action), events});
}

void Control::addTargetActionForControlEvents(const ObjectRef& target, const String& selector, unsigned events) {
    // Captured weakly, as a strong reference in the stored action would keep the target alive, or
    // form a cycle when the target owns the control.
    std::weak_ptr<Object> w = target;
    String sel = selector;
    // The selector doubles as the pair's name, which is what lets removal and lookup find it
    // later.
    addTarget(
        target, selector,
        [w, sel](const ObjectRef& sender, const EventRef& event) {
            if (auto t = w.lock()) rt::perform(t, sel, {Value(sender), Value(ObjectRef(event))});
        },
        events);
}

void Control::addAction(Action action, unsigned events, const String& name) {
    pairs_.push_back({{}, false, name, std::move(action), events});
}

// A null target stands for any target and a nil name for any name. The given events are cleared
// from the mask, so a pair registered for two events survives the removal of one and is erased
// when no events are left.
void Control::removeTargetActionForControlEvents(const ObjectRef& target, const String& name, unsigned events) {
    for (auto& p : pairs_) {
        bool mine = !target || (p.hasTarget && p.target.lock() == target);
        if (mine && (name.isNil() || p.name == name)) p.events &= ~events;
    }
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.events == 0; }),
                 pairs_.end());
}

void Control::removeAllTargets() { pairs_.clear(); }

std::vector<ObjectRef> Control::allTargets() const {
    std::vector<ObjectRef> out;
    for (auto& p : pairs_)
        if (auto t = p.target.lock())
            if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

unsigned Control::allControlEvents() const {
    unsigned e = 0;
    for (auto& p : pairs_) e |= p.events;
    return e;
}

std::vector<String> Control::actionsForTargetForControlEvent(const ObjectRef& target, unsigned event) const {
    std::vector<String> out;
    for (auto& p : pairs_)
        if ((p.events & event) && p.hasTarget && p.target.lock() == target) out.push_back(p.name);
    return out;
}

void Control::sendActionToForEvent(const Action& action, const ObjectRef&, const EventRef& event) {
    if (action) action(self<Object>(), event);
}

void Control::sendEvents(unsigned events, const EventRef& event) {
    PX_REQUIRE_MAIN_THREAD("a control's actions");
    // An action may release the last outside reference to this control, so it is held until the
    // loop ends. The touch methods do the same.
    auto keep = self<Control>();
    // Pairs added while sending wait for the next send.
    auto pairs = pairs_;
    for (auto& p : pairs) {
        if (!(p.events & events)) continue;
        ObjectRef target;
        if (p.hasTarget) {
            // The strong reference keeps the target alive while its action runs.
            target = p.target.lock();
            if (!target) continue;
        }
        sendActionToForEvent(p.action, target, event);
    }
}

void Control::sendActionsForControlEvents(unsigned events) { sendEvents(events, nullptr); }

bool Control::beginTrackingWithTouch(const TouchRef&, const EventRef&) { return true; }
bool Control::continueTrackingWithTouch(const TouchRef&, const EventRef&) { return true; }
void Control::endTrackingWithTouch(const TouchRef&, const EventRef&) {}
void Control::cancelTrackingWithEvent(const EventRef&) {}

bool Control::inTrackingArea(const TouchRef& t) const {
    // The negative inset grows the area by 70 units on every side, so a finger may stray a little.
    // For a control 100 wide, x = 160 still counts as inside and x = 180 does not.
    return bounds().insetBy(-70, -70).contains(t->locationInView(std::const_pointer_cast<View>(self<View>())));
}

void Control::touchesBeganWithEvent(const TouchSet& touches, const EventRef& event) {
    if (touches.empty()) return;
    auto keep = self<Control>();
    touchInside_ = true;
    // The answer governs just the tracking hooks. Highlight and control events go on even if it is
    // false.
    tracking_ = beginTrackingWithTouch(touches.front(), event);
    setHighlighted(true);
    sendEvents(
        touches.front()->tapCount() > 1 ? ControlEventTouchDown | ControlEventTouchDownRepeat : ControlEventTouchDown,
        event);
}

void Control::touchesMovedWithEvent(const TouchSet& touches, const EventRef& event) {
    if (touches.empty()) return;
    auto keep = self<Control>();
    // The old value is needed to spot a crossing. Moving from inside to outside sends DragOutside
    // and DragExit in one call, while staying outside sends DragOutside alone.
    bool was = touchInside_;
    touchInside_ = inTrackingArea(touches.front());
    if (tracking_) tracking_ = continueTrackingWithTouch(touches.front(), event);
    setHighlighted(touchInside_);
    unsigned e = touchInside_ ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    if (was != touchInside_) e |= touchInside_ ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
    sendEvents(e, event);
}

void Control::touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) {
    if (touches.empty()) return;
    auto keep = self<Control>();
    // Tested again at the point of release, since that decides between UpInside and UpOutside.
    touchInside_ = inTrackingArea(touches.front());
    if (tracking_) endTrackingWithTouch(touches.front(), event);
    tracking_ = false;
    // Cleared before sending, so an action that reads the state does not find the control still
    // highlighted.
    setHighlighted(false);
    sendEvents(touchInside_ ? ControlEventTouchUpInside : ControlEventTouchUpOutside, event);
    touchInside_ = false;
}

void Control::touchesCancelledWithEvent(const TouchSet&, const EventRef& event) {
    auto keep = self<Control>();
    if (tracking_) cancelTrackingWithEvent(event);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendEvents(ControlEventTouchCancel, event);
}

ViewRef Control::hitTestWithEvent(Point p, const EventRef& event) {
    // A disabled control takes itself and its subviews out of hit testing, so it gets no touches
    // through this path.
    if (!enabled_) return nullptr;
    return View::hitTestWithEvent(p, event);
}

// Stops a single-tap, single-finger recognizer attached to another view, such as a container, from
// taking a tap meant for this control. Its own recognizers, double taps and other gestures may
// begin.
bool Control::gestureRecognizerShouldBegin(const GestureRecognizerRef& g) {
    if (g && g->view().get() != this && std::dynamic_pointer_cast<TapGestureRecognizer>(g)) {
        auto tap = std::static_pointer_cast<TapGestureRecognizer>(g);
        if (tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1) return false;
    }
    return true;
}

}  // namespace px::ui
