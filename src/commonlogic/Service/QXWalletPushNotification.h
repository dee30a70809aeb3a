#pragma once
#include <functional>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/dispatch/NotificationCenter.h>

#include "foundation/Utils/Service/QXWalletService.h"

namespace qxw {

inline constexpr const char* kQXWalletPushNotificationProtocol = "QXWalletPushNotification";
// Posted by the embedding application for what the platform delivers: the object is the device
// token (Data) after a registration, the user information the remote-notification payload.
inline constexpr const char* kTulvanWalletReceiveRemoteNotification = "TulvanWallet_ReceiveRemoteNotification";

// The push service: registers the application for remote notifications, submits the device
// token to a push provider and shows notifications received in the foreground.
class QXWalletPushNotification : public QXWalletService {
public:
    using SubmitSuccess = std::function<void()>;
    using SubmitFailure = std::function<void(const px::ErrorRef& error)>;

    virtual void setPushProviderServiceURL(const px::String& url) = 0;
    virtual void registerPushService() = 0;
    virtual px::String serviceType() = 0;
    virtual bool serviceEnabled() = 0;
    virtual void SubmitDeviceTokenSuccessFailure(const px::Value& deviceToken, SubmitSuccess success,
                                                 SubmitFailure failure) = 0;
    virtual void showNotificationOnApplicationActive(const px::dispatch::Notification& notification) = 0;
};

}  // namespace qxw
