/*
 * Keeps the timing and completion order of animations without computing any in-between frames.
 * Block, transition and begin/commit animations push a frame on a shared stack, count the
 * animatable changes made meanwhile, and end in finish(), which schedules the completion on the
 * main queue. Transactions have their own per-thread stack; an animation joins every transaction
 * open when it is scheduled, and a transaction's completion waits for all of them. A process-wide
 * count tracks the animations still pending.
 */
#include <px/ui/Animation.h>

#include <cmath>
#include <memory>
#include <vector>

#include <px/dispatch/Queue.h>
#include <px/ui/View.h>

namespace px::ui {

AnimationRef Animation::animation() { return make<Animation>(); }

// Non-positive settings fall back to 0.25 seconds and one run. A duration of 0.5 with three
// repeats and autoreverse gives 0.5 * 3 * 2 = 3 seconds; an infinite repeat count gives infinity.
double Animation::activeDuration() const {
    double d = duration_ > 0 ? duration_ : 0.25;
    double repeats = repeatCount_ > 0 ? repeatCount_ : 1;
    if (std::isinf(repeats)) return INFINITY;
    return d * repeats * (autoreverses_ ? 2 : 1);
}

std::shared_ptr<BasicAnimation> BasicAnimation::animationWithKeyPath(const String& keyPath) {
    auto a = make<BasicAnimation>();
    a->setKeyPath(keyPath);
    return a;
}

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::animationWithKeyPath(const String& keyPath) {
    auto a = make<KeyframeAnimation>();
    a->setKeyPath(keyPath);
    return a;
}

// ----- Transactions -----

namespace {
// Completion state of one transaction, held by shared pointer because it outlives its stack frame:
// animations still running refer to it after commit.
struct TransactionGroup {
    int pending = 0;
    bool committed = false;
    bool fired = false;
    std::function<void()> completion;
    void maybeFire(const std::shared_ptr<TransactionGroup>& self) {
        // Called both on commit and whenever an animation ends, since either can come last. Until
        // the commit, a pending count of zero means nothing, as more animations may still join;
        // fired keeps the completion to one run.
        if (!committed || pending > 0 || fired) return;
        fired = true;
        if (!completion) return;
        auto fn = completion;
        dispatch::Queue::main()->async([fn, self] { fn(); });
    }
};
struct TransactionFrame {
    std::shared_ptr<TransactionGroup> group = std::make_shared<TransactionGroup>();
    double duration = 0.25;
    bool disableActions = false;
    String timing = "default";
};
std::vector<TransactionFrame>& frames() {
    // Each thread has its own stack, so a transaction begun on one thread doesn't affect another.
    static thread_local std::vector<TransactionFrame> f;
    return f;
}
}  // namespace

void Transaction::begin() { frames().emplace_back(); }

void Transaction::commit() {
    auto& f = frames();
    if (f.empty()) return;
    auto g = f.back().group;
    f.pop_back();
    g->committed = true;
    // With no animation pending the completion is queued right here; otherwise the last animation
    // to end triggers it.
    g->maybeFire(g);
}

// Applies to the innermost open transaction and does nothing when none is open, as do the other
// setters. Set it before commit(), which takes the frame off the stack.
void Transaction::setCompletionBlock(std::function<void()> fn) {
    if (!frames().empty()) frames().back().group->completion = std::move(fn);
}
double Transaction::animationDuration() { return frames().empty() ? 0.25 : frames().back().duration; }
void Transaction::setAnimationDuration(double d) {
    if (!frames().empty()) frames().back().duration = d;
}
bool Transaction::disableActions() { return !frames().empty() && frames().back().disableActions; }
void Transaction::setDisableActions(bool d) {
    if (!frames().empty()) frames().back().disableActions = d;
}
const String& Transaction::animationTimingFunction() {
    static const String def = "default";
    return frames().empty() ? def : frames().back().timing;
}
void Transaction::setAnimationTimingFunction(const String& t) {
    if (!frames().empty()) frames().back().timing = t;
}

// Registers one animation with every transaction open on this thread, outer ones included, and
// returns the function that signs it off. Calling that function again has no effect, so the counts
// can't drop twice for one animation.
std::function<void()> Transaction::enterPending() {
    std::vector<std::shared_ptr<TransactionGroup>> groups;
    for (auto& f : frames()) groups.push_back(f.group);
    for (auto& g : groups) ++g->pending;
    auto once = std::make_shared<bool>(false);
    return [groups, once] {
        if (*once) return;
        *once = true;
        for (auto& g : groups) {
            --g->pending;
            g->maybeFire(g);
        }
    };
}

// ----- Block and begin/commit animations -----

namespace {
// Settings and change count of one animation being set up. Frames nest, and the setters and
// noteAnimatableChange() act on the innermost.
struct AnimationFrame {
    double duration = 0.2;  // begin/commit default
    double delay = 0;
    int changes = 0;
    bool disabled = false;  // performWithoutAnimation
    String animationID;
    std::function<void(const String&, bool)> didStop;
    std::function<void(const String&)> willStart;
};
std::vector<AnimationFrame>& stack() {
    // Unlike the transaction stack this one is shared by all threads and has no lock, so callers
    // have to keep to one thread.
    static std::vector<AnimationFrame> s;
    return s;
}
bool& enabledFlag() {
    static bool e = true;
    return e;
}
int& pendingCount() {
    static int n = 0;
    return n;
}

// One animation counted as pending until it completes, or until its completion is dropped
// unrun (the launch that scheduled it ended).
struct PendingAnimation {
    PendingAnimation() { ++pendingCount(); }
    PendingAnimation(const PendingAnimation&) = delete;
    PendingAnimation& operator=(const PendingAnimation&) = delete;
    // Covers a queued completion that is destroyed without running. end() checks live, so the
    // normal path, which calls it explicitly, isn't counted twice.
    ~PendingAnimation() { end(); }
    void end() {
        if (!live) return;
        live = false;
        --pendingCount();
    }
    bool live = true;
};

// Common end of all the animation calls. With duration 0.3 and delay 0.1 the completion is due
// after 0.4 seconds if something changed, and after the 0.1 delay alone if not. Even with no wait
// it goes through the main queue, so it doesn't run inside the caller.
void finish(double duration, double delay, bool changed, std::function<void()> done) {
    auto pending = std::make_shared<PendingAnimation>();
    auto tx = Transaction::enterPending();
    double wait = delay + (changed ? std::max(duration, 0.0) : 0);
    dispatch::Queue::main()->after(wait, [done = std::move(done), tx, pending] {
        // The order matters: done() already sees a pending count without this animation, and the
        // transactions are signed off last, so their completions are queued after done() has run.
        pending->end();
        if (done) done();
        tx();
    });
}

// Runs the block at once, with its own frame on top so that changes are counted for it. The
// duration counts only if animations are enabled, it is positive and at least one change was
// noted.
void runBlock(double duration, double delay, const View::Block& animations, View::Completion completion) {
    AnimationFrame f;
    f.duration = duration;
    f.delay = delay;
    stack().push_back(f);
    if (animations) animations();
    AnimationFrame top = stack().back();
    stack().pop_back();
    // Changes made here also belong to an enclosing animation being set up.
    if (top.changes && !stack().empty()) stack().back().changes += top.changes;
    bool animated = enabledFlag() && duration > 0 && top.changes > 0;
    finish(duration, delay, animated, [completion] {
        if (completion) completion(true);
    });
}
}  // namespace

// A change made outside any animation, or under performWithoutAnimation, isn't counted.
void View::noteAnimatableChange() {
    if (!stack().empty() && !stack().back().disabled) ++stack().back().changes;
}

void View::animateWithDurationAnimations(double d, Block a) { runBlock(d, 0, a, nullptr); }
void View::animateWithDurationAnimationsCompletion(double d, Block a, Completion c) { runBlock(d, 0, a, c); }
void View::animateWithDurationDelayOptionsAnimationsCompletion(double d, double delay, unsigned, Block a,
                                                               Completion c) {
    runBlock(d, delay, a, c);
}
void View::animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
    double d, double delay, double, double, unsigned, Block a, Completion c) {
    runBlock(d, delay, a, c);
}
void View::transitionWithViewDurationOptionsAnimationsCompletion(const ViewRef&, double d, unsigned, Block a,
                                                                 Completion c) {
    AnimationFrame f;
    f.duration = d;
    stack().push_back(f);
    if (a) a();
    stack().pop_back();
    // A transition animates the whole view: it always takes its duration.
    finish(d, 0, enabledFlag() && d > 0, [c] {
        if (c) c(true);
    });
}
void View::transitionFromViewToViewDurationOptionsCompletion(const ViewRef& from, const ViewRef& to, double d, unsigned,
                                                             Completion c) {
    if (from && to) {
        if (auto sup = from->superview()) {
            auto& subs = sup->subviews();
            std::size_t idx = 0;
            for (; idx < subs.size(); ++idx)
                if (subs[idx] == from) break;
            // Inserts before removing, so the index found is still valid: in [x, from, y] it is 1,
            // and `to` takes that place. If `from` isn't found, idx equals the size and `to` goes
            // to the end.
            sup->insertSubviewAtIndex(to, idx);
            from->removeFromSuperview();
        }
    }
    finish(d, 0, enabledFlag() && d > 0, [c] {
        if (c) c(true);
    });
}

// The disabled frame keeps changes made in the block from counting toward an enclosing animation,
// while the cleared flag stops animations started inside from taking their duration. The old flag
// is restored rather than set to true, so nested calls and a global switch-off survive.
void View::performWithoutAnimation(Block block) {
    AnimationFrame f;
    f.disabled = true;
    stack().push_back(f);
    bool was = enabledFlag();
    enabledFlag() = false;
    if (block) block();
    enabledFlag() = was;
    stack().pop_back();
}

bool View::areAnimationsEnabled() { return enabledFlag(); }
void View::setAnimationsEnabled(bool e) { enabledFlag() = e; }

// Opens a frame that stays on the stack until commitAnimations(), so each call needs a matching
// commit. The setters in between fill in that frame.
void View::beginAnimationsContext(const String& animationID, const ObjectRef&) {
    AnimationFrame f;
    f.animationID = animationID;
    stack().push_back(f);
}
void View::setAnimationDuration(double d) {
    // Inside a block animation this changes what inheritedAnimationDuration() reports, but not the
    // wait, which runBlock() takes from its own argument.
    if (!stack().empty()) stack().back().duration = d;
}
void View::setAnimationDelay(double d) {
    if (!stack().empty()) stack().back().delay = d;
}
void View::setAnimationCurve(ViewAnimationCurve) {}
void View::setAnimationRepeatCount(double) {}
void View::setAnimationBeginsFromCurrentState(bool) {}
void View::setAnimationDelegate(const std::weak_ptr<Object>&) {}
void View::setAnimationDidStopCallback(std::function<void(const String&, bool)> fn) {
    if (!stack().empty()) stack().back().didStop = std::move(fn);
}
void View::setAnimationWillStartCallback(std::function<void(const String&)> fn) {
    if (!stack().empty()) stack().back().willStart = std::move(fn);
}
void View::commitAnimations() {
    if (stack().empty()) return;
    AnimationFrame top = stack().back();
    stack().pop_back();
    if (top.changes && !stack().empty()) stack().back().changes += top.changes;
    // Called synchronously at commit, before any delay, and even when nothing changed. The frame
    // is already popped, so an animation begun in the callback doesn't nest in this one.
    if (top.willStart) top.willStart(top.animationID);
    bool animated = enabledFlag() && top.duration > 0 && top.changes > 0;
    finish(top.duration, top.delay, animated, [top] {
        if (top.didStop) top.didStop(top.animationID, true);
    });
}

int View::pendingAnimationCount() { return pendingCount(); }
double View::inheritedAnimationDuration() { return stack().empty() ? 0 : stack().back().duration; }

}  // namespace px::ui
