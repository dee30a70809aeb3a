/*
 * Runs a callback from a repeating timer until the link is invalidated or its target dies. Pausing
 * and interval changes end in reschedule(), which drops the old timer and makes a new one only
 * while the link is added, unpaused and valid.
 */
#include <px/ui/DisplayLink.h>

#include <px/dispatch/Clock.h>
#include <px/ui/Make.h>

namespace px::ui {

DisplayLinkRef DisplayLink::displayLinkWithTarget(std::weak_ptr<void> target, Callback fn) {
    auto l = make<DisplayLink>();
    l->target_ = std::move(target);
    l->hasTarget_ = true;
    l->fn_ = std::move(fn);
    return l;
}

DisplayLinkRef DisplayLink::displayLink(Callback fn) {
    auto l = make<DisplayLink>();
    l->fn_ = std::move(fn);
    return l;
}

DisplayLink::~DisplayLink() {
    if (timer_) timer_->invalidate();
}

void DisplayLink::addToRunLoop() {
    if (invalidated_ || added_) return;
    added_ = true;
    reschedule();
}

void DisplayLink::reschedule() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (!added_ || paused_ || invalidated_) return;
    // The run loop keeps the link alive while it is scheduled.
    auto self = this->self<DisplayLink>();
    timer_ = dispatch::Timer::scheduled(frameInterval_ / 60.0, true, [self](const dispatch::TimerRef&) {
        // An empty weak_ptr also reads as expired, so hasTarget_ tells a dead target from one that
        // was not given.
        if (self->hasTarget_ && self->target_.expired()) {
            self->invalidate();
            return;
        }
        self->timestamp_ = dispatch::Clock::now();
        if (self->fn_) self->fn_(self);
    });
}

void DisplayLink::invalidate() {
    invalidated_ = true;
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void DisplayLink::setPaused(bool p) {
    if (paused_ == p) return;
    paused_ = p;
    reschedule();
}

void DisplayLink::setFrameInterval(int n) {
    if (n < 1) return;
    frameInterval_ = n;
    if (timer_) reschedule();
}

void DisplayLink::setPreferredFramesPerSecond(int fps) {
    // Integer division rounds down: 25 gives 60 / 25 = 2, so 30 calls a second.
    int n = fps <= 0 || fps >= 60 ? 1 : 60 / fps;
    setFrameInterval(n);
}

}  // namespace px::ui
