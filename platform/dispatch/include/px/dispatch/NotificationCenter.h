#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/dispatch/Queue.h>

namespace px::dispatch {

struct Notification {
    String name;
    ObjectRef object;
    Dictionary userInfo;
};

using NotificationBlock = std::function<void(const Notification&)>;
class NotificationCenter;
using NotificationCenterRef = std::shared_ptr<NotificationCenter>;

// Posts notifications to observers. Delivery is synchronous on the posting
// thread, in registration order; an observer given a queue gets the
// notification through that queue instead (inline when already on it). A nil
// name observes every name; a null object observes every sender (the filter
// object is held weakly). Removing observers during delivery is safe: a
// removed observer is not called afterwards.
class NotificationCenter : public Object {
public:
    // The session's centre; resetDefault() starts a fresh one (relaunch, tests).
    static NotificationCenterRef defaultCenter();
    static void resetDefault();
    static NotificationCenterRef create();

    // Block observer; keep the token to remove it (dropping the token does
    // not remove the observer, as on the platform).
    ObjectRef addObserver(const String& name, const ObjectRef& object, const QueueRef& queue, NotificationBlock block);
    // Observer held weakly: skipped and dropped once it is gone.
    void addObserver(const std::weak_ptr<Object>& observer, const String& name, const ObjectRef& object,
                     NotificationBlock fn);
    // Removes a token or an observer (every registration of it).
    void removeObserver(const ObjectRef& tokenOrObserver);
    // Removes the observer's registrations for that name (and object, when given).
    void removeObserver(const ObjectRef& observer, const String& name, const ObjectRef& object = nullptr);

    void postNotification(const Notification& n);
    void postNotification(const String& name, const ObjectRef& object = nullptr, const Dictionary& userInfo = {});
    String className() const override;

    ~NotificationCenter() override;
    struct State;  // implementation detail

protected:
    NotificationCenter();

private:
    std::unique_ptr<State> s_;
};

}  // namespace px::dispatch
