#pragma once
#include <functional>
#include <memory>

#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/dispatch/Queue.h>

namespace px::dispatch {

class Timer;
using TimerRef = std::shared_ptr<Timer>;
using TimerBlock = std::function<void(const TimerRef&)>;

// A run-loop timer on the main run loop. The loop holds a scheduled timer
// until it is invalidated (a one-shot timer invalidates itself after firing).
// The timer holds its target weakly: once the target is gone the timer
// invalidates itself instead of firing. A repeating timer does not drift:
// the next fire date is the previous fire date plus the interval, and
// intervals missed entirely coalesce into one fire.
class Timer : public Object {
public:
    // Creates the timer and schedules it on the main run loop.
    static TimerRef scheduled(double interval, bool repeats, std::weak_ptr<void> target, TimerBlock fn);
    // A timer without a target (fires until invalidated).
    static TimerRef scheduled(double interval, bool repeats, TimerBlock fn);
    // Creates an unscheduled timer first firing at fireDate; add it with
    // RunLoop::addTimer().
    static TimerRef create(const Date& fireDate, double interval, bool repeats, std::weak_ptr<void> target,
                           TimerBlock fn);

    // Fires now (a one-shot timer is invalidated by it; a repeating one keeps
    // its schedule). Does nothing on an invalid timer.
    void fire();
    void invalidate();
    bool isValid() const;
    Date fireDate() const;
    // Moves the next fire to the given date (re-schedules a scheduled timer).
    void setFireDate(const Date& date);
    double timeInterval() const;
    double tolerance() const;
    void setTolerance(double t);  // kept, not used
    String className() const override;

    ~Timer() override;
    struct State;  // implementation detail

protected:
    Timer();

private:
    friend class RunLoop;
    void schedule();
    void fireFromLoop(unsigned long generation);
    std::unique_ptr<State> s_;
};

// A delayed call on the main queue for a target held weakly (skipped when
// the target is gone by then). key names the call for a selective cancel.
void performAfterDelay(const std::weak_ptr<void>& target, double seconds, Block fn, const String& key = String());
// Cancels every pending delayed call of the target (or only those with key).
void cancelPreviousPerformRequests(const std::weak_ptr<void>& target);
void cancelPreviousPerformRequests(const std::weak_ptr<void>& target, const String& key);

}  // namespace px::dispatch
