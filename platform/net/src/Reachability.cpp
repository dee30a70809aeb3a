#include <px/net/Reachability.h>

#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/system/Session.h>

#include "UrlParts.h"

namespace px::net {

ReachabilityRef Reachability::create(NetworkStatus status) {
    ReachabilityRef r(new Reachability());
    r->status_ = status;
    return r;
}

ReachabilityRef Reachability::shared() {
    if (auto s = system::Session::current()) {
        // The first use in a launch starts from the device profile.
        static std::mutex making;
        std::lock_guard<std::mutex> lock(making);
        if (!s->hasSingleton<Reachability>()) {
            NetworkStatus status = NetworkStatus::ReachableViaWiFi;
            if (s->device()) status = statusFromProfileText(s->device()->profileValue(kProfileNetworkStatus).string());
            s->provide<Reachability>(create(status));
        }
        return s->singleton<Reachability>();
    }
    static ReachabilityRef process = create();
    return process;
}

NetworkStatus Reachability::statusFromProfileText(const String& text) {
    std::string t = detail::lower(text.trim().utf8());
    if (t == "none" || t == "notreachable" || t == "offline") return NetworkStatus::NotReachable;
    if (t == "wwan" || t == "cellular" || t == "mobile") return NetworkStatus::ReachableViaWWAN;
    return NetworkStatus::ReachableViaWiFi;
}

NetworkStatus Reachability::currentReachabilityStatus() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
}

uint32_t Reachability::flags() const {
    switch (currentReachabilityStatus()) {
    case NetworkStatus::NotReachable:
        return 0;
    case NetworkStatus::ReachableViaWiFi:
        return kReachabilityFlagsReachable;
    case NetworkStatus::ReachableViaWWAN:
        return kReachabilityFlagsReachable | kReachabilityFlagsIsWWAN;
    }
    return 0;
}

void Reachability::setStatus(NetworkStatus status) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (status_ == status) return;
        status_ = status;
    }
    std::weak_ptr<Reachability> weak = self<Reachability>();
    dispatch::Queue::main()->async([weak] {
        if (auto me = weak.lock())
            dispatch::NotificationCenter::defaultCenter()->postNotification(kReachabilityChangedNotification, me);
    });
}

String Reachability::className() const { return "Reachability"; }

}  // namespace px::net
