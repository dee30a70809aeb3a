/*
 * Forms the top of a view tree, tells the application when it is shown or hidden, and routes
 * touches. A touch starts in touchBegan, which finds the view hit and gathers the gesture
 * recognizers that will follow it; later changes reuse that Touch and go through deliver, which
 * serves the recognizers first and then the view. activeTouches_ holds the touches that are down
 * and is what each event is built from. A change of root controller is left to a handler installed
 * through setRootViewControllerHandler.
 */
#include <px/ui/Window.h>

#include <algorithm>

#include <px/dispatch/Clock.h>
#include <px/ui/Application.h>
#include <px/rt/Responds.h>
#include <px/ui/GestureRecognizer.h>

namespace px::ui {

namespace {
Window::RootHandler& rootHandler() {
    // A local static is built on first use, so the handler can be set at start-up in whatever
    // order files initialise. It stays empty until then, hence the test in setRootViewController.
    static Window::RootHandler h;
    return h;
}
}  // namespace

WindowRef Window::create() { return createWithFrame(Screen::mainScreen()->bounds()); }

WindowRef Window::createWithFrame(const Rect& frame) {
    auto w = make<Window>();
    w->initWithFrame(frame);
    return w;
}

void Window::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    window_ = self<Window>();
    // Hidden through the layer rather than setHidden, so the application is not notified during
    // set-up.
    layer_->setHidden(true);
}

void Window::setHidden(bool hidden) {
    // Read before the change, so the application hears only of real changes and not of a repeated
    // call.
    bool was = isHidden();
    View::setHidden(hidden);
    if (was == hidden) return;
    auto app = Application::sharedApplication();
    if (hidden) app->windowDidHide(this);
    else app->windowDidBecomeVisible(self<Window>());
}

void Window::makeKeyWindow() { Application::sharedApplication()->setKeyWindow(self<Window>()); }

void Window::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

bool Window::isKeyWindow() const { return Application::sharedApplication()->keyWindow().get() == this; }

void Window::setRootViewController(const std::shared_ptr<ViewController>& vc) {
    // Keeps the previous controller alive while the handler takes its view down, even if root_
    // held the last reference.
    auto old = root_;
    root_ = vc;
    if (rootHandler()) rootHandler()(*this, old, vc);
}

void Window::setRootViewControllerHandler(RootHandler h) { rootHandler() = std::move(h); }

ResponderRef Window::nextResponder() const { return Application::sharedApplication(); }

Point Window::convertPointToWindow(Point p, const WindowRef& w) const {
    // Goes through screen coordinates, which are also the result when w is null. With this window
    // at (10, 20) and w at (0, 20), the point (5, 5) becomes (15, 25) on screen and (15, 5) in w.
    Point screen(p.x + frame().origin.x, p.y + frame().origin.y);
    if (!w) return screen;
    return Point(screen.x - w->frame().origin.x, screen.y - w->frame().origin.y);
}

void Window::deliver(const TouchRef& t, TouchPhase phase) {
    // A callback may drop the last outside reference to the window, whose members are still used
    // after it.
    auto keep = self<Window>();
    t->phase_ = phase;
    t->timestamp_ = dispatch::Clock::now();
    TouchSet set{t};
    auto event = Event::create(activeTouches_, t->timestamp_);
    // A copy, because recognizer callbacks run inside the loop and may change the touch's own
    // list.
    auto recognizers = t->recognizers_;
    for (auto& w : recognizers) {
        auto g = w.lock();
        if (!g || !g->enabled_) continue;
        auto st = g->state();
        // A finished recognizer gets no more touches until it has been reset.
        if (st == GestureRecognizerState::Failed || st == GestureRecognizerState::Cancelled ||
            st == GestureRecognizerState::Ended)
            continue;
        switch (phase) {
        case TouchPhase::Began:
            g->touchesBegan(set, event);
            break;
        case TouchPhase::Moved:
            g->touchesMoved(set, event);
            break;
        case TouchPhase::Ended:
            g->touchesEnded(set, event);
            break;
        case TouchPhase::Cancelled:
            g->touchesCancelled(set, event);
            break;
        default:
            break;
        }
    }
    // Tested after the recognizers have run, so a change they make to this flag already counts for
    // the current event.
    if (t->deliveredToView_)
        if (auto v = t->view()) {
            // Set again in case a recognizer's callback changed it.
            t->phase_ = phase;
            switch (phase) {
            case TouchPhase::Began:
                v->touchesBeganWithEvent(set, event);
                break;
            case TouchPhase::Moved:
                v->touchesMovedWithEvent(set, event);
                break;
            case TouchPhase::Ended:
                v->touchesEndedWithEvent(set, event);
                break;
            case TouchPhase::Cancelled:
                v->touchesCancelledWithEvent(set, event);
                break;
            default:
                break;
            }
        }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // Removed after delivery, so the event built above still includes the touch that is
        // ending.
        activeTouches_.erase(std::remove(activeTouches_.begin(), activeTouches_.end(), t), activeTouches_.end());
        // A recogniser is reset once no touch it saw is down and it is not waiting for more taps.
        for (auto& w : recognizers) {
            auto g = w.lock();
            if (!g || !g->touches_.empty()) continue;
            auto st = g->state();
            if (st != GestureRecognizerState::Possible) g->reset();
        }
    }
}

TouchRef Window::touchBegan(Point p) {
    // Null means that no touch started; touchMoved, touchEnded and touchCancelled ignore a null
    // touch.
    if (Application::sharedApplication()->isIgnoringInteractionEvents()) return nullptr;
    auto hit = hitTestWithEvent(p, nullptr);
    if (!hit) return nullptr;
    auto t = Touch::create();
    t->location_ = t->previous_ = p;
    t->view_ = hit;
    t->window_ = self<Window>();
    // Collects from the hit view up to the root, so the innermost recognizers are served first.
    // The choice is made once: a recognizer added while the finger is down does not see this
    // touch.
    for (View* v = hit.get(); v; v = v->superview().get())
        for (auto& g : v->gestureRecognizers_) {
            if (!g->enabled_) continue;
            // A delegate can turn the touch away for its recognizer; one that does not implement
            // the question lets it through.
            if (auto d = rt::responds<GestureRecognizerDelegateShouldReceiveTouch>(g->delegate_))
                if (!d->gestureRecognizerShouldReceiveTouch(g, t)) continue;
            t->recognizers_.push_back(g);
        }
    // Added before delivery, so the event for Began includes the touch.
    activeTouches_.push_back(t);
    deliver(t, TouchPhase::Began);
    return t;
}

void Window::touchMoved(const TouchRef& t, Point p) {
    // A touch that has ended or been cancelled accepts nothing further. As deliver sets the phase
    // first, this also stops a callback from ending the same touch again.
    if (!t || t->phase_ == TouchPhase::Ended || t->phase_ == TouchPhase::Cancelled) return;
    t->previous_ = t->location_;
    t->location_ = p;
    deliver(t, TouchPhase::Moved);
}

void Window::touchEnded(const TouchRef& t) {
    if (!t || t->phase_ == TouchPhase::Ended || t->phase_ == TouchPhase::Cancelled) return;
    deliver(t, TouchPhase::Ended);
}

void Window::touchCancelled(const TouchRef& t) {
    if (!t || t->phase_ == TouchPhase::Ended || t->phase_ == TouchPhase::Cancelled) return;
    deliver(t, TouchPhase::Cancelled);
}

ViewRef Window::tapAt(Point p) {
    auto t = touchBegan(p);
    if (!t) return nullptr;
    // Read before the touch ends, since the handlers that run then may change the view tree.
    auto v = t->view();
    touchEnded(t);
    return v;
}

ViewRef Window::tapWithTouchesAt(const std::vector<Point>& points) {
    std::vector<TouchRef> ts;
    // All touches go down before the first is lifted, so recognizers see them together. Points
    // that hit nothing are left out, and the result is the view under the first one that did.
    for (auto& p : points)
        if (auto t = touchBegan(p)) ts.push_back(t);
    ViewRef v = ts.empty() ? nullptr : ts.front()->view();
    for (auto& t : ts) touchEnded(t);
    return v;
}

}  // namespace px::ui
