#pragma once
#include <functional>
#include <memory>
#include <mutex>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/system/Device.h>

namespace px::device {

// Notification types of the user-notification settings.
enum UserNotificationType : unsigned {
    kUserNotificationTypeNone = 0,
    kUserNotificationTypeBadge = 1,
    kUserNotificationTypeSound = 2,
    kUserNotificationTypeAlert = 4,
};

// Registration for remote notifications of one app launch, answered from the
// device profile: the token ("pushToken", hex; by default 32 bytes derived from
// the device and the app) or an error ("pushRegistrationError", a code of
// NSCocoaErrorDomain, such as 3000 or 3010).
class RemoteNotificationCenter : public Object {
public:
    // The current session's instance (a process-wide one without a session).
    static std::shared_ptr<RemoteNotificationCenter> shared();
    static std::shared_ptr<RemoteNotificationCenter> create(system::DeviceRef device = nullptr);

    void registerUserNotificationSettings(unsigned types);
    unsigned currentUserNotificationTypes() const;

    // The outcome arrives later on the main queue (never inside this call).
    void registerForRemoteNotifications(std::function<void(const Data& token, const ErrorRef& error)> done);
    bool isRegisteredForRemoteNotifications() const;
    void unregisterForRemoteNotifications();
    // The types of every registerForRemoteNotificationTypes-style call (below 8.0).
    void registerForRemoteNotificationTypes(unsigned types,
                                            std::function<void(const Data& token, const ErrorRef& error)> done);

    String className() const override { return "PXRemoteNotificationCenter"; }

protected:
    RemoteNotificationCenter() = default;

private:
    system::DeviceRef device_;
    mutable std::mutex mutex_;
    unsigned types_ = 0;
    bool registered_ = false;
};

}  // namespace px::device
