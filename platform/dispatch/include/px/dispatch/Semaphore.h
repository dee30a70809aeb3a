#pragma once
#include <memory>

#include <px/dispatch/Clock.h>
#include <px/base/Object.h>

namespace px::dispatch {

class Semaphore;
using SemaphoreRef = std::shared_ptr<Semaphore>;

// A counting semaphore whose timed waits follow the clock in use.
class Semaphore : public Object {
public:
    static SemaphoreRef create(long value = 0);
    // Answers true when a waiting thread was woken.
    bool signal();
    // True when acquired, false on timeout. Under the mock clock a timed
    // wait ends when mock time reaches its deadline (the deadline is a point
    // the clock may jump to), or after the real-time safety bound.
    bool wait(double timeoutSeconds = kForever);
    String className() const override;
    ~Semaphore() override;
    struct State;  // implementation detail

protected:
    explicit Semaphore(long value);

private:
    std::unique_ptr<State> s_;
};

}  // namespace px::dispatch
