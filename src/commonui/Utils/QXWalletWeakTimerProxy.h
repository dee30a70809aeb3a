#pragma once
#include <functional>
#include <memory>
#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/dispatch/Timer.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The action a weak timer sends to its target, with the timer as argument.
using QXWalletWeakTimerSelector = std::function<void(px::Object& target, const px::dispatch::TimerRef& timer)>;

// The timer's target in place of the caller's object: holds that object weakly, so the timer
// neither keeps it alive nor calls it once it is gone.
class QXWalletWeakTimerProxy : public px::Object {
    PX_CLASS("QXWalletWeakTimerProxy")
    static std::shared_ptr<QXWalletWeakTimerProxy> create(const std::weak_ptr<px::Object>& target,
                                                          QXWalletWeakTimerSelector selector);
    virtual void initWithTargetSelector(const std::weak_ptr<px::Object>& target, QXWalletWeakTimerSelector selector);
    void timerFired(const px::dispatch::TimerRef& timer);

    std::shared_ptr<px::Object> target() const { return target_.lock(); }
    px::dispatch::TimerRef timer() const { return timer_.lock(); }
    void setTimer(const px::dispatch::TimerRef& timer) { timer_ = timer; }
    const px::Value& userInfo() const { return userInfo_; }
    void setUserInfo(const px::Value& userInfo) { userInfo_ = userInfo; }

protected:
    QXWalletWeakTimerProxy() = default;

private:
    std::weak_ptr<px::Object> target_;
    QXWalletWeakTimerSelector selector_;
    std::weak_ptr<px::dispatch::Timer> timer_;
    px::Value userInfo_;
};

// Ends a proxy's timer when it goes: it is destroyed together with the timer's target.
class QXWalletWeakTimerLifecycleTracker : public px::Object {
    PX_CLASS("QXWalletWeakTimerLifecycleTracker")
    static std::shared_ptr<QXWalletWeakTimerLifecycleTracker> create(
        const std::shared_ptr<QXWalletWeakTimerProxy>& proxy);
    virtual void initWithTimerProxy(const std::shared_ptr<QXWalletWeakTimerProxy>& proxy);
    ~QXWalletWeakTimerLifecycleTracker() override;
    std::shared_ptr<QXWalletWeakTimerProxy> timerProxy() const { return timerProxy_.lock(); }

protected:
    QXWalletWeakTimerLifecycleTracker() = default;

private:
    std::weak_ptr<QXWalletWeakTimerProxy> timerProxy_;
};

// Timers with a weak target. The timer holds its proxy; the proxy's target is held weakly; the
// target's death invalidates the timer (through the platform timer's weak target, so it never
// fires for a dead target) and drops the proxy.
namespace QXWWeak {

px::dispatch::TimerRef qxw_initWithFireDateIntervalWeakTargetSelectorUserInfoRepeats(
    const px::Date& fireDate, double interval, const std::shared_ptr<px::Object>& target,
    QXWalletWeakTimerSelector selector, const px::Value& userInfo, bool repeats);
px::dispatch::TimerRef qxw_timerWithTimeIntervalWeakTargetSelectorUserInfoRepeats(
    double interval, const std::shared_ptr<px::Object>& target, QXWalletWeakTimerSelector selector,
    const px::Value& userInfo, bool repeats);
// Scheduled on the main run loop.
px::dispatch::TimerRef qxw_scheduledTimerWithTimeIntervalWeakTargetSelectorUserInfoRepeats(
    double interval, const std::shared_ptr<px::Object>& target, QXWalletWeakTimerSelector selector,
    const px::Value& userInfo, bool repeats);

}  // namespace QXWWeak
}  // namespace qxw
