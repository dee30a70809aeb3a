/*
 * Follows touches and turns them into gesture states, running the registered actions as the state
 * changes. The recognisers keep their touches in touches_, judge distance, time and finger count,
 * and report through setState(). That method asks mayBegin() for permission, fails competing
 * recognisers, takes the touches away from their view if asked to, and then runs the actions.
 * reset() brings a recogniser back to Possible and raises generation_, by which delayed blocks
 * notice that their attempt is over.
 */
#include <px/ui/GestureRecognizer.h>

#include <algorithm>
#include <cmath>

#include <px/dispatch/Clock.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/ui/View.h>

namespace px::ui {

GestureRecognizerRef GestureRecognizer::create(Action action) {
    auto g = make<GestureRecognizer>();
    if (action) g->addAction(std::move(action));
    return g;
}

// The true flag records that a target was given, so setState() can skip the action once that
// target has died.
void GestureRecognizer::addTarget(const std::weak_ptr<Object>& target, Action action) {
    targets_.push_back({target, true, std::move(action)});
}
void GestureRecognizer::addAction(Action action) { targets_.push_back({{}, false, std::move(action)}); }
// A null target clears the whole list, plain actions included. With a real target, entries made by
// addAction() stay, since their empty weak_ptr locks to null and does not match.
void GestureRecognizer::removeTarget(const ObjectRef& target) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const Target& t) { return !target || t.target.lock() == target; }),
                   targets_.end());
}

void GestureRecognizer::setEnabled(bool e) {
    enabled_ = e;
    // A recogniser that is still Possible keeps its state here, which is why the long press block
    // checks enabled_ again before it begins.
    if (!e && (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed))
        setState(GestureRecognizerState::Cancelled);
}

// The average position of the touches; the early return avoids dividing by zero.
Point GestureRecognizer::locationInView(const std::shared_ptr<View>& view) const {
    if (touches_.empty()) return {};
    double x = 0, y = 0;
    for (auto& t : touches_) {
        Point p = t->locationInView(view);
        x += p.x, y += p.y;
    }
    return Point(x / double(touches_.size()), y / double(touches_.size()));
}

Point GestureRecognizer::locationOfTouchInView(std::size_t i, const std::shared_ptr<View>& view) const {
    return i < touches_.size() ? touches_[i]->locationInView(view) : Point();
}

void GestureRecognizer::touchesBegan(const TouchSet&, const EventRef&) {}
void GestureRecognizer::touchesMoved(const TouchSet&, const EventRef&) {}
void GestureRecognizer::touchesEnded(const TouchSet&, const EventRef&) {}
// Tells the actions about a gesture in progress, and quietly fails one that had not started. The
// overrides below call this before they drop the touches, so an action can still ask for
// locations.
void GestureRecognizer::touchesCancelled(const TouchSet&, const EventRef&) {
    if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed)
        setState(GestureRecognizerState::Cancelled);
    else if (state_ == GestureRecognizerState::Possible) setState(GestureRecognizerState::Failed);
}

void GestureRecognizer::reset() {
    // Written directly and not through setState(), so the return to Possible goes through none of
    // its steps.
    state_ = GestureRecognizerState::Possible;
    ++generation_;
}

// Decides whether a recogniser may leave Possible. A single refusal is enough, and setState() then
// turns the change into Failed. The cheap test of other recognisers comes first, before the
// delegate and the views are asked.
bool GestureRecognizer::mayBegin() {
    auto me = self<GestureRecognizer>();
    // Each recogniser listed here that is still alive must have failed already; one that is merely
    // Possible blocks the start. Entries whose recogniser is gone are skipped.
    for (auto& w : requiredToFail_)
        if (auto o = w.lock())
            if (o->state_ != GestureRecognizerState::Failed) return false;
    if (auto d = rt::responds<GestureRecognizerDelegateShouldBegin>(delegate_))
        if (!d->gestureRecognizerShouldBegin(me)) return false;
    std::vector<std::shared_ptr<View>> asked;
    for (auto& t : touches_)
        if (auto v = t->view()) asked.push_back(v);
    if (auto v = view()) asked.push_back(v);
    for (std::size_t i = 0; i < asked.size(); ++i) {
        // Several touches often share a view. Searching the entries before i means each view is
        // asked once, at its first place in the list.
        if (std::find(asked.begin(), asked.begin() + std::ptrdiff_t(i), asked[i]) != asked.begin() + std::ptrdiff_t(i))
            continue;
        if (!asked[i]->gestureRecognizerShouldBegin(me)) return false;
    }
    return true;
}

// Central state change for the recognisers in this file. The order matters: permission first, then
// the new state, then the effects on others, and the actions last, when everything is settled.
void GestureRecognizer::setState(GestureRecognizerState s) {
    auto me = self<GestureRecognizer>();
    // Permission is needed just for the step out of Possible. A tap goes straight to Ended, a pan
    // to Began; a later Changed or Ended of the same gesture is not asked about again.
    bool starting = state_ == GestureRecognizerState::Possible &&
                    (s == GestureRecognizerState::Began || s == GestureRecognizerState::Ended);
    if (starting && !mayBegin()) s = GestureRecognizerState::Failed;
    state_ = s;
    if (starting && s != GestureRecognizerState::Failed) {
        // Others on the same touches fail unless allowed to run along.
        for (auto& t : touches_)
            for (auto& w : t->recognizers_) {
                auto o = w.lock();
                // A recogniser that has already begun is left to run; only those still waiting can
                // lose here.
                if (!o || o == me || o->state_ != GestureRecognizerState::Possible) continue;
                // Either side can allow both to run. This recogniser's delegate is asked first,
                // the other's only when the first gave no consent or does not implement the
                // question.
                bool together = false;
                if (auto d = rt::responds<GestureRecognizerDelegateShouldRecognizeSimultaneously>(delegate_))
                    together = d->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(me, o);
                if (!together)
                    if (auto d = rt::responds<GestureRecognizerDelegateShouldRecognizeSimultaneously>(o->delegate_))
                        together = d->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(o, me);
                // Set directly because failing runs no actions, so a full setState() call would
                // add nothing.
                if (!together) o->state_ = GestureRecognizerState::Failed;
            }
        if (cancelsTouchesInView_) {
            std::vector<TouchRef> cancel;
            for (auto& t : touches_)
                if (t->deliveredToView_) {
                    // Cleared before the view is told, so that another recogniser starting on this
                    // touch does not cancel it a second time.
                    t->deliveredToView_ = false;
                    cancel.push_back(t);
                }
            if (!cancel.empty())
                if (auto v = cancel.front()->view()) {
                    // The view must see the phase Cancelled, but the recognisers go on following
                    // the same touch objects, so the real phases are kept and put back after the
                    // call.
                    std::vector<TouchPhase> phases;
                    for (auto& t : cancel) phases.push_back(t->phase_), t->phase_ = TouchPhase::Cancelled;
                    v->touchesCancelledWithEvent(cancel, Event::create(cancel, dispatch::Clock::now()));
                    // The touch goes on for the recognisers.
                    for (std::size_t i = 0; i < cancel.size(); ++i) cancel[i]->phase_ = phases[i];
                }
        }
    }
    // Began, Changed, Ended and Cancelled reach the actions; these two states pass silently.
    if (s == GestureRecognizerState::Possible || s == GestureRecognizerState::Failed) return;
    // Loops over a copy, since an action may add or remove targets, which would invalidate
    // iterators into targets_.
    for (auto t : std::vector<Target>(targets_)) {
        if (t.hasTarget && t.target.expired()) continue;
        if (t.action) t.action(me);
    }
}

namespace {
// Keeps each touch once. The finger counts below are taken from the size of this list and would be
// wrong with duplicates.
void addTouches(std::vector<TouchRef>& into, const TouchSet& ts) {
    for (auto& t : ts)
        if (std::find(into.begin(), into.end(), t) == into.end()) into.push_back(t);
}
void removeTouches(std::vector<TouchRef>& from, const TouchSet& ts) {
    for (auto& t : ts) from.erase(std::remove(from.begin(), from.end(), t), from.end());
}
double dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

// ----- Tap -----

std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::create(Action action) {
    auto g = make<TapGestureRecognizer>();
    if (action) g->addAction(std::move(action));
    return g;
}

// A tap sequence lives in three fields: count_ is the number of finished taps, maxTouches_ the
// most fingers down during the current tap, and lastEnd_ the time the previous tap ended. Between
// taps the state stays Possible.
void TapGestureRecognizer::touchesBegan(const TouchSet& ts, const EventRef&) {
    if (state_ != GestureRecognizerState::Possible) return;
    double now = dispatch::Clock::now();
    // The time is checked only after a finished tap, as lastEnd_ holds no real time before that.
    if (count_ > 0 && now - lastEnd_ > 0.35) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    if (touches_.empty()) start_ = ts.front()->location_;
    addTouches(touches_, ts);
    // Keeps the peak, so a two-finger tap still counts as two when the fingers lift one after the
    // other.
    maxTouches_ = std::max(maxTouches_, int(touches_.size()));
    if (maxTouches_ > touchesRequired_) setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& ts, const EventRef&) {
    for (auto& t : ts)
        if (dist(t->location_, start_) >= 10 && state_ == GestureRecognizerState::Possible)
            setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& ts, const EventRef&) {
    if (state_ != GestureRecognizerState::Possible) {
        removeTouches(touches_, ts);
        return;
    }
    // The ending touches are still in touches_ here. With two held and one lifting, 2 <= 1 is
    // false and the tap goes on; when the other lifts, 1 <= 1 ends it.
    bool lastUp = touches_.size() <= ts.size();
    if (lastUp) {
        // Catches too few fingers. Too many have already failed in touchesBegan().
        if (maxTouches_ != touchesRequired_) {
            setState(GestureRecognizerState::Failed);
        } else if (++count_ >= taps_) {
            setState(GestureRecognizerState::Ended);
        } else {
            lastEnd_ = dispatch::Clock::now();
            // The next tap must count its fingers afresh.
            maxTouches_ = 0;
            // Fails when the next tap does not come in time.
            std::weak_ptr<TapGestureRecognizer> w = self<TapGestureRecognizer>();
            unsigned long gen = generation_;
            // The block holds a weak reference, so a pending wait does not keep the recogniser
            // alive. It gives up if a reset has changed the generation, if the state has moved on,
            // or if a finger is down again because the next tap is under way.
            dispatch::Queue::main()->after(0.35, [w, gen] {
                auto g = w.lock();
                if (g && g->generation_ == gen && g->state_ == GestureRecognizerState::Possible &&
                    g->touches_.empty()) {
                    g->setState(GestureRecognizerState::Failed);
                    // Resetting at once clears count_, so the next touch starts a new sequence and
                    // not the second half of the old one.
                    g->reset();
                }
            });
        }
    }
    // Done after setState(), so that actions can still read where the tap was.
    removeTouches(touches_, ts);
}

void TapGestureRecognizer::touchesCancelled(const TouchSet& ts, const EventRef& e) {
    GestureRecognizer::touchesCancelled(ts, e);
    removeTouches(touches_, ts);
}

void TapGestureRecognizer::reset() {
    GestureRecognizer::reset();
    count_ = 0;
    maxTouches_ = 0;
    lastEnd_ = -1;
    touches_.clear();
}

// ----- Long press -----

std::shared_ptr<LongPressGestureRecognizer> LongPressGestureRecognizer::create(Action action) {
    auto g = make<LongPressGestureRecognizer>();
    if (action) g->addAction(std::move(action));
    return g;
}

// The wait starts when the required number of fingers is down. An extra finger fails the gesture
// while it is Possible, but once it has begun more fingers are merely added to the list.
void LongPressGestureRecognizer::touchesBegan(const TouchSet& ts, const EventRef&) {
    bool first = touches_.empty();
    addTouches(touches_, ts);
    if (state_ != GestureRecognizerState::Possible) return;
    if (first) start_ = ts.front()->location_;
    if (int(touches_.size()) > touchesRequired_) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    if (int(touches_.size()) == touchesRequired_) {
        std::weak_ptr<LongPressGestureRecognizer> w = self<LongPressGestureRecognizer>();
        unsigned long gen = generation_;
        // The delayed block may find a different situation, so it checks everything again: same
        // attempt, still Possible, same number of fingers, still enabled. If a finger was lifted
        // early, touchesEnded() has already left Possible.
        dispatch::Queue::main()->after(minimumPressDuration_, [w, gen] {
            auto g = w.lock();
            if (!g || g->generation_ != gen || g->state_ != GestureRecognizerState::Possible) return;
            if (int(g->touches_.size()) != g->touchesRequired_ || !g->enabled_) return;
            g->setState(GestureRecognizerState::Began);
        });
    }
}

// The movement limit applies only while waiting. After the press has begun, any movement is
// reported as Changed, however far it goes.
void LongPressGestureRecognizer::touchesMoved(const TouchSet& ts, const EventRef&) {
    if (state_ == GestureRecognizerState::Possible) {
        for (auto& t : ts)
            if (dist(t->location_, start_) > allowableMovement_) {
                setState(GestureRecognizerState::Failed);
                return;
            }
    } else if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed) {
        setState(GestureRecognizerState::Changed);
    }
}

// The first finger to lift ends the press, even if others stay down. Lifting before the delay has
// passed fails it.
void LongPressGestureRecognizer::touchesEnded(const TouchSet& ts, const EventRef&) {
    if (state_ == GestureRecognizerState::Possible) setState(GestureRecognizerState::Failed);
    else if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed)
        setState(GestureRecognizerState::Ended);
    removeTouches(touches_, ts);
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet& ts, const EventRef& e) {
    GestureRecognizer::touchesCancelled(ts, e);
    removeTouches(touches_, ts);
}

// ----- Pan -----

std::shared_ptr<PanGestureRecognizer> PanGestureRecognizer::create(Action action) {
    auto g = make<PanGestureRecognizer>();
    if (action) g->addAction(std::move(action));
    return g;
}

namespace {
// No touches give a default Point, which avoids dividing by zero.
Point centroid(const std::vector<TouchRef>& ts) {
    double x = 0, y = 0;
    for (auto& t : ts) x += t->location_.x, y += t->location_.y;
    return ts.empty() ? Point() : Point(x / double(ts.size()), y / double(ts.size()));
}
// A window-space vector as seen in a view (its transforms, without the offset).
Point vectorIn(const std::shared_ptr<View>& v, Point d) {
    if (!v) return d;
    // Subtracting the converted origin removes the view's position. For an unscaled view at (100,
    // 50), the vector (10, 0) gives (-90, -50) - (-100, -50) = (10, 0).
    Point a = v->convertPointFromView(Point(0, 0), nullptr), b = v->convertPointFromView(d, nullptr);
    return Point(b.x - a.x, b.y - a.y);
}
// The reverse of vectorIn(): a vector in the view's terms becomes one in window space.
Point vectorOut(const std::shared_ptr<View>& v, Point d) {
    if (!v) return d;
    Point a = v->convertPointToView(Point(0, 0), nullptr), b = v->convertPointToView(d, nullptr);
    return Point(b.x - a.x, b.y - a.y);
}
}  // namespace

// While the pan is Possible, each new finger restarts the distance at the new centroid. Otherwise
// the jump of the centroid itself would count as movement.
void PanGestureRecognizer::touchesBegan(const TouchSet& ts, const EventRef&) {
    addTouches(touches_, ts);
    if (state_ == GestureRecognizerState::Possible) {
        origin_ = centroid(touches_);
        if (touches_.size() > maxTouches_) setState(GestureRecognizerState::Failed);
    }
    // Moving last_ as well keeps that jump out of the next velocity.
    last_ = centroid(touches_);
    lastTime_ = dispatch::Clock::now();
}

void PanGestureRecognizer::touchesMoved(const TouchSet&, const EventRef&) {
    Point c = centroid(touches_);
    double now = dispatch::Clock::now();
    double dt = now - lastTime_;
    // Velocity comes from the latest step alone: 5 points in 0.02 s give 250 points a second. Two
    // events at the same instant keep the former value, since dt would be zero.
    if (dt > 0) velocity_ = Point((c.x - last_.x) / dt, (c.y - last_.y) / dt);
    last_ = c;
    lastTime_ = now;
    if (state_ == GestureRecognizerState::Possible) {
        // last_ and velocity_ are updated before this, so the actions read current values. origin_
        // is not moved, so the first translation reported already includes the 10 points or more
        // that started the pan.
        if (touches_.size() >= minTouches_ && dist(c, origin_) >= 10) setState(GestureRecognizerState::Began);
    } else if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed) {
        setState(GestureRecognizerState::Changed);
    }
}

// Unlike a long press, a pan goes on until the last finger is lifted.
void PanGestureRecognizer::touchesEnded(const TouchSet& ts, const EventRef&) {
    bool lastUp = touches_.size() <= ts.size();
    if (lastUp) {
        if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed)
            setState(GestureRecognizerState::Ended);
        else if (state_ == GestureRecognizerState::Possible) setState(GestureRecognizerState::Failed);
    }
    removeTouches(touches_, ts);
}

void PanGestureRecognizer::touchesCancelled(const TouchSet& ts, const EventRef& e) {
    GestureRecognizer::touchesCancelled(ts, e);
    removeTouches(touches_, ts);
}

void PanGestureRecognizer::reset() {
    GestureRecognizer::reset();
    velocity_ = Point();
}

Point PanGestureRecognizer::translationInView(const std::shared_ptr<View>& view) const {
    return vectorIn(view, Point(last_.x - origin_.x, last_.y - origin_.y));
}

// Stores no translation but moves origin_ so that the asked value comes out. With last_ at (50,
// 0), setting (0, 0) puts origin_ at (50, 0), and later movement counts from there.
void PanGestureRecognizer::setTranslationInView(Point t, const std::shared_ptr<View>& view) {
    Point w = vectorOut(view, t);
    origin_ = Point(last_.x - w.x, last_.y - w.y);
}

Point PanGestureRecognizer::velocityInView(const std::shared_ptr<View>& view) const {
    return vectorIn(view, velocity_);
}

// ----- Swipe -----

std::shared_ptr<SwipeGestureRecognizer> SwipeGestureRecognizer::create(Action action) {
    auto g = make<SwipeGestureRecognizer>();
    if (action) g->addAction(std::move(action));
    return g;
}

void SwipeGestureRecognizer::touchesBegan(const TouchSet& ts, const EventRef&) {
    // Taken from the first fingers only; ones that join later do not move the start.
    if (touches_.empty()) start_ = centroid(ts);
    addTouches(touches_, ts);
    if (int(touches_.size()) > touchesRequired_ && state_ == GestureRecognizerState::Possible)
        setState(GestureRecognizerState::Failed);
}

// A swipe is judged once, when the last finger lifts, by comparing end and start; the path and the
// time between do not matter. It needs 50 points along one axis and more than along the other:
// (80, 30) is a swipe to the right, while (40, 10) is too short and (60, 60) has no main axis, so
// both fail.
void SwipeGestureRecognizer::touchesEnded(const TouchSet& ts, const EventRef&) {
    if (state_ == GestureRecognizerState::Possible && touches_.size() <= ts.size()) {
        Point c = centroid(touches_);
        double dx = c.x - start_.x, dy = c.y - start_.y;
        unsigned dir = 0;
        if (std::fabs(dx) >= 50 && std::fabs(dx) > std::fabs(dy))
            dir = dx > 0 ? SwipeGestureRecognizerDirectionRight : SwipeGestureRecognizerDirectionLeft;
        else if (std::fabs(dy) >= 50 && std::fabs(dy) > std::fabs(dx))
            dir = dy > 0 ? SwipeGestureRecognizerDirectionDown : SwipeGestureRecognizerDirectionUp;
        // direction_ is a bit mask, so one recogniser can accept several directions. A dir of 0
        // matches none of them.
        setState(dir & direction_ ? GestureRecognizerState::Ended : GestureRecognizerState::Failed);
    }
    removeTouches(touches_, ts);
}

void SwipeGestureRecognizer::touchesCancelled(const TouchSet& ts, const EventRef& e) {
    GestureRecognizer::touchesCancelled(ts, e);
    removeTouches(touches_, ts);
}

}  // namespace px::ui
