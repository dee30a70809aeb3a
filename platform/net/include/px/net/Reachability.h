#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

#include <px/base/Object.h>
#include <px/base/String.h>

namespace px::net {

enum class NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

// Posted on the main queue (object: the Reachability) when the status changes.
inline constexpr const char* kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

// Reachability flags as the system reports them.
enum ReachabilityFlags : uint32_t {
    kReachabilityFlagsTransientConnection = 1u << 0,
    kReachabilityFlagsReachable = 1u << 1,
    kReachabilityFlagsConnectionRequired = 1u << 2,
    kReachabilityFlagsIsWWAN = 1u << 18,
};

// Device profile key of the starting status: "wifi" (default), "wwan" or "none".
inline constexpr const char* kProfileNetworkStatus = "networkStatus";

class Reachability;
using ReachabilityRef = std::shared_ptr<Reachability>;

// Whether the device has a network, and over what. The state is the device's (set from the
// profile, changed by tests); no real probing happens. While it is NotReachable every request
// fails with -1009 without touching the network.
class Reachability : public Object {
public:
    static ReachabilityRef create(NetworkStatus status = NetworkStatus::ReachableViaWiFi);
    // The session's instance, starting from the device profile's "networkStatus"
    // (a process-wide one without a session).
    static ReachabilityRef shared();

    NetworkStatus currentReachabilityStatus() const;
    bool isReachable() const { return currentReachabilityStatus() != NetworkStatus::NotReachable; }
    // Reachable (2), plus IsWWAN (0x40000) over the mobile network; 0 when not reachable.
    uint32_t flags() const;
    // Changes the status; when it differs, posts kReachabilityChangedNotification on the main
    // queue.
    void setStatus(NetworkStatus status);

    static NetworkStatus statusFromProfileText(const String& text);
    String className() const override;

protected:
    Reachability() = default;

private:
    mutable std::mutex mutex_;
    NetworkStatus status_ = NetworkStatus::ReachableViaWiFi;
};

}  // namespace px::net
