#include <px/dispatch/Group.h>

#include <px/base/Log.h>

#include "Scheduler.h"

namespace px::dispatch {

struct Group::State {
    long count = 0;
    struct Notify {
        QueueRef queue;
        Block fn;
    };
    std::vector<Notify> notify;
    WaitList waiters;
};

namespace {
struct GroupMaker : Group {};
}  // namespace

Group::Group() : s_(std::make_unique<State>()) {}
Group::~Group() = default;
String Group::className() const { return "DispatchGroup"; }

GroupRef Group::create() {
    Scheduler::get();
    return std::make_shared<GroupMaker>();
}

void Group::enter() {
    std::lock_guard<std::mutex> lk(Scheduler::mutex());
    ++s_->count;
}

void Group::leave() {
    Scheduler& sch = Scheduler::get();
    {
        std::lock_guard<std::mutex> lk(sch.m);
        if (s_->count > 0) {
            if (--s_->count == 0) {
                for (auto& n : s_->notify) sch.submitLocked(n.queue, std::move(n.fn));
                s_->notify.clear();
                sch.wakeAllLocked(s_->waiters);
            }
            return;
        }
    }
    px::log::error("dispatch: unbalanced Group::leave() ignored");
}

void Group::async(const QueueRef& queue, Block fn) {
    enter();
    auto self = this->self<Group>();
    queue->async([self, fn = std::move(fn)] {
        if (fn) fn();
        self->leave();
    });
}

void Group::notify(const QueueRef& queue, Block fn) {
    if (!fn || !queue) return;
    Scheduler& sch = Scheduler::get();
    std::lock_guard<std::mutex> lk(sch.m);
    if (s_->count == 0) sch.submitLocked(queue, std::move(fn));
    else s_->notify.push_back({queue, std::move(fn)});
}

bool Group::wait(double timeoutSeconds) {
    Scheduler& sch = Scheduler::get();
    std::unique_lock<std::mutex> lk(sch.m);
    if (s_->count == 0) return true;
    return sch.waitLocked(lk, s_->waiters, timeoutSeconds);
}

}  // namespace px::dispatch
