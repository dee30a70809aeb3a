#pragma once
#include <memory>

#include <px/dispatch/Clock.h>
#include <px/dispatch/Queue.h>

namespace px::dispatch {

class Group;
using GroupRef = std::shared_ptr<Group>;

// A dispatch group: counts outstanding work; notify blocks run once it is zero.
class Group : public Object {
public:
    static GroupRef create();
    void enter();
    void leave();  // an unbalanced leave is logged and ignored
    void async(const QueueRef& queue, Block fn);
    // Runs fn on queue once the group is empty (at once if it is now).
    void notify(const QueueRef& queue, Block fn);
    // Waits until the group is empty; false on timeout (clock in use).
    bool wait(double timeoutSeconds = kForever);
    String className() const override;

    ~Group() override;
    struct State;  // implementation detail

protected:
    Group();

private:
    std::unique_ptr<State> s_;
};

}  // namespace px::dispatch
