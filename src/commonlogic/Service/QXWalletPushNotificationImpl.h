#pragma once
#include <memory>
#include <mutex>

#include <px/base/Data.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Service/QXWalletPushNotification.h"

namespace qxw {

inline constexpr const char* kQXWalletSettingPushURLKey = "kSettingPushURL";
// While this user default holds a value, received notifications are not shown.
inline constexpr const char* kQXWalletLastEnterBackgroundTimeKey = "kLastEnterBackgroundTime";
inline constexpr const char* kQXWalletPushAlertTitle = "钱包消息通知";
inline constexpr const char* kQXWalletPushTestType = "pushTest";
inline constexpr const char* kQXWalletPushServiceType = "APNS";
// The failures of a device-token submission: no push provider address (code -1); an address but
// no protocol to send the token there, so nothing was sent (code -2).
inline constexpr const char* kQXWalletPushNoProviderMessage = "no push provider";
inline constexpr const char* kQXWalletPushNotSentMessage = "device token not sent: no push provider protocol";
inline constexpr int kQXWalletPushNoProviderCode = -1;
inline constexpr int kQXWalletPushNotSentCode = -2;

// The run-once push service: registers for remote notifications (badge, sound, alert) at start
// and shows the alert text of a notification received while the application is active.
//
// No push provider protocol is defined: the device token is kept (deviceToken()) for the host,
// and a submission sends nothing, so it always answers the failure block (with the code of what
// was missing), never the success block.
class QXWalletPushNotificationImpl : public px::Object, public QXWalletPushNotification {
    PX_CLASS("QXWalletPushNotificationImpl")
    static std::shared_ptr<QXWalletPushNotificationImpl> create();
    static void registerClass();
    virtual void init();
    ~QXWalletPushNotificationImpl() override;

    void start() override;
    void setPushProviderServiceURL(const px::String& url) override;
    void registerPushService() override;
    px::String serviceType() override;
    bool serviceEnabled() override;
    void SubmitDeviceTokenSuccessFailure(const px::Value& deviceToken, SubmitSuccess success,
                                         SubmitFailure failure) override;
    void showNotificationOnApplicationActive(const px::dispatch::Notification& notification) override;

    void applicationDidRegisterRemoteNotification(const px::dispatch::Notification& notification);
    void applicationDidReceiveRemoteNotification(const px::dispatch::Notification& notification);

    bool isTestMessage(const px::Value& payload) const;
    px::String getNotificationMessage(const px::Value& payload) const;
    px::Value getNotificationSound(const px::Value& payload) const;

    bool active() const;
    void setActive(bool active);
    px::String pushProviderServerURL() const;
    // The latest device token handed to SubmitDeviceToken (nil before).
    px::Value deviceToken() const;

protected:
    QXWalletPushNotificationImpl() = default;

private:
    mutable std::mutex mutex_;
    bool active_ = true;
    px::String pushProviderServerURL_;
    px::Value deviceToken_;
    px::ObjectRef registerObserver_;
    px::ObjectRef receiveObserver_;
};

using QXWalletPushNotificationImplRef = std::shared_ptr<QXWalletPushNotificationImpl>;

}  // namespace qxw
