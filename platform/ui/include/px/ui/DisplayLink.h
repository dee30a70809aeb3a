#pragma once
#include <functional>
#include <memory>

#include <px/base/Object.h>
#include <px/dispatch/Timer.h>

namespace px::ui {

class DisplayLink;
using DisplayLinkRef = std::shared_ptr<DisplayLink>;

// A display link fires on the main run loop at 60 Hz / frameInterval on the
// dispatch clock once added to the run loop, until invalidated. It holds its
// target weakly (the target gone, the link invalidates itself).
class DisplayLink : public Object {
public:
    using Callback = std::function<void(const DisplayLinkRef&)>;
    static DisplayLinkRef displayLinkWithTarget(std::weak_ptr<void> target, Callback fn);
    static DisplayLinkRef displayLink(Callback fn);  // no target

    void addToRunLoop();  // the main run loop (the mode is not modelled)
    void removeFromRunLoop() { invalidate(); }
    void invalidate();
    bool isValid() const { return !invalidated_; }
    bool isPaused() const { return paused_; }
    void setPaused(bool p);
    int frameInterval() const { return frameInterval_; }  // 1 by default; values below 1 are ignored
    void setFrameInterval(int n);
    int preferredFramesPerSecond() const { return 60 / frameInterval_; }
    void setPreferredFramesPerSecond(int fps);  // 0: the screen's 60
    // The clock time of the last fire, and the time of one screen frame.
    double timestamp() const { return timestamp_; }
    double duration() const { return 1.0 / 60; }
    double targetTimestamp() const { return timestamp_ + frameInterval_ / 60.0; }
    String className() const override { return "CADisplayLink"; }
    ~DisplayLink() override;

protected:
    DisplayLink() = default;
    friend struct UiAccess;
    void reschedule();
    std::weak_ptr<void> target_;
    bool hasTarget_ = false;
    Callback fn_;
    dispatch::TimerRef timer_;
    int frameInterval_ = 1;
    bool added_ = false, paused_ = false, invalidated_ = false;
    double timestamp_ = 0;
};
using CADisplayLink = DisplayLink;

}  // namespace px::ui
