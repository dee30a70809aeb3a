/*
 * Creates timers that call an action on an object without keeping that object alive. The three
 * factory functions build on each other: the scheduled one calls the interval one, which calls the
 * fire-date one, where proxy and timer are made and linked. On firing, the timer's closure calls
 * the proxy, which locks the target and runs the stored action. The closure owns the proxy, while
 * the proxy refers to timer and target only weakly, so no ownership cycle arises.
 */
#include "commonui/Utils/QXWalletWeakTimerProxy.h"

#include <px/dispatch/RunLoop.h>

namespace qxw {

using px::dispatch::Timer;
using px::dispatch::TimerRef;

std::shared_ptr<QXWalletWeakTimerProxy> QXWalletWeakTimerProxy::create(const std::weak_ptr<px::Object>& target,
                                                                       QXWalletWeakTimerSelector selector) {
    auto p = std::shared_ptr<QXWalletWeakTimerProxy>(new QXWalletWeakTimerProxy());
    p->initWithTargetSelector(target, std::move(selector));
    return p;
}

void QXWalletWeakTimerProxy::initWithTargetSelector(const std::weak_ptr<px::Object>& target,
                                                    QXWalletWeakTimerSelector selector) {
    target_ = target;
    selector_ = std::move(selector);
}

void QXWalletWeakTimerProxy::timerFired(const TimerRef& timer) {
    // Locking once gives a strong reference for the whole call, so the target can't be destroyed
    // while its action runs.
    auto t = target_.lock();
    if (!t) {
        // With the target gone there is nothing left to call; invalidating stops a repeating timer
        // from firing again.
        if (timer) timer->invalidate();
        return;
    }
    // An empty action is skipped, since calling an empty std::function throws.
    if (selector_) selector_(*t, timer);
}

std::shared_ptr<QXWalletWeakTimerLifecycleTracker> QXWalletWeakTimerLifecycleTracker::create(
    const std::shared_ptr<QXWalletWeakTimerProxy>& proxy) {
    auto p = std::shared_ptr<QXWalletWeakTimerLifecycleTracker>(new QXWalletWeakTimerLifecycleTracker());
    p->initWithTimerProxy(proxy);
    return p;
}

void QXWalletWeakTimerLifecycleTracker::initWithTimerProxy(const std::shared_ptr<QXWalletWeakTimerProxy>& proxy) {
    timerProxy_ = proxy;
}

QXWalletWeakTimerLifecycleTracker::~QXWalletWeakTimerLifecycleTracker() {
    // Both links are weak, so either the proxy or its timer may already be gone; then there is
    // nothing to invalidate.
    if (auto proxy = timerProxy_.lock()) {
        if (auto timer = proxy->timer()) timer->invalidate();
        proxy->setTimer(nullptr);
    }
}

namespace QXWWeak {

TimerRef qxw_initWithFireDateIntervalWeakTargetSelectorUserInfoRepeats(const px::Date& fireDate, double interval,
                                                                       const std::shared_ptr<px::Object>& target,
                                                                       QXWalletWeakTimerSelector selector,
                                                                       const px::Value& userInfo, bool repeats) {
    auto proxy = QXWalletWeakTimerProxy::create(target, std::move(selector));
    // The user info stays on the proxy; the action itself receives just the target and the timer.
    proxy->setUserInfo(userInfo);
    // The timer holds the proxy; the caller's object is the timer's weak target, so once it is
    // gone the timer invalidates itself instead of firing.
    auto timer = Timer::create(fireDate, interval, repeats, std::weak_ptr<void>(target),
                               [proxy](const TimerRef& t) { proxy->timerFired(t); });
    // Set after creation because the closure needs the proxy first. The link is weak, so the
    // returned reference or a run loop must keep the timer alive.
    proxy->setTimer(timer);
    return timer;
}

TimerRef qxw_timerWithTimeIntervalWeakTargetSelectorUserInfoRepeats(double interval,
                                                                    const std::shared_ptr<px::Object>& target,
                                                                    QXWalletWeakTimerSelector selector,
                                                                    const px::Value& userInfo, bool repeats) {
    return qxw_initWithFireDateIntervalWeakTargetSelectorUserInfoRepeats(
        px::Date::dateWithTimeIntervalSinceNow(interval), interval, target, std::move(selector), userInfo, repeats);
}

TimerRef qxw_scheduledTimerWithTimeIntervalWeakTargetSelectorUserInfoRepeats(double interval,
                                                                             const std::shared_ptr<px::Object>& target,
                                                                             QXWalletWeakTimerSelector selector,
                                                                             const px::Value& userInfo, bool repeats) {
    auto timer = qxw_timerWithTimeIntervalWeakTargetSelectorUserInfoRepeats(interval, target, std::move(selector),
                                                                            userInfo, repeats);
    // The two functions above return a timer that is not yet on a run loop; this one adds it
    // before returning.
    px::dispatch::RunLoop::addTimer(timer);
    return timer;
}

}  // namespace QXWWeak
}  // namespace qxw
