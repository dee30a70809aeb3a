#include "commonlogic/Service/QXWalletPushNotificationImpl.h"

#include <px/device/DeviceInfo.h>
#include <px/device/RemoteNotifications.h>
#include <px/dispatch/Queue.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/AlertView.h>
#include <px/ui/ApplicationServices.h>

namespace qxw {

namespace {

constexpr unsigned kBadgeSoundAlert = px::device::kUserNotificationTypeBadge | px::device::kUserNotificationTypeSound |
                                      px::device::kUserNotificationTypeAlert;

px::Value alertOf(const px::Value& payload, const char* key) {
    const px::Value aps = payload["aps"];
    return aps.isDictionary() ? aps[key] : px::Value();
}

}  // namespace

std::shared_ptr<QXWalletPushNotificationImpl> QXWalletPushNotificationImpl::create() {
    auto p = std::shared_ptr<QXWalletPushNotificationImpl>(new QXWalletPushNotificationImpl());
    p->init();
    return p;
}

void QXWalletPushNotificationImpl::registerClass() {
    px::rt::ClassBuilder<QXWalletPushNotificationImpl>("NSObject")
        .protocol(kQXWalletServiceProtocol)
        .protocol(kQXWalletPushNotificationProtocol)
        .registerClass();
}

void QXWalletPushNotificationImpl::init() {
    setActive(true);
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(kQXWalletLastEnterBackgroundTimeKey);
    defaults->synchronize();
    // One notification name carries both the device token and received payloads.
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    std::weak_ptr<QXWalletPushNotificationImpl> weak =
        std::static_pointer_cast<QXWalletPushNotificationImpl>(shared_from_this());
    registerObserver_ = center->addObserver(kTulvanWalletReceiveRemoteNotification, nullptr,
                                            px::dispatch::Queue::main(), [weak](const px::dispatch::Notification& n) {
                                                if (auto self = weak.lock())
                                                    self->applicationDidRegisterRemoteNotification(n);
                                            });
    receiveObserver_ = center->addObserver(kTulvanWalletReceiveRemoteNotification, nullptr, px::dispatch::Queue::main(),
                                           [weak](const px::dispatch::Notification& n) {
                                               if (auto self = weak.lock())
                                                   self->applicationDidReceiveRemoteNotification(n);
                                           });
}

QXWalletPushNotificationImpl::~QXWalletPushNotificationImpl() {
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    if (registerObserver_) center->removeObserver(registerObserver_);
    if (receiveObserver_) center->removeObserver(receiveObserver_);
}

void QXWalletPushNotificationImpl::start() {
    {
        std::lock_guard<std::mutex> g(mutex_);
        if (pushProviderServerURL_.isNil() || pushProviderServerURL_.isEmpty())
            pushProviderServerURL_ =
                px::storage::UserDefaults::standardUserDefaults()->stringForKey(kQXWalletSettingPushURLKey);
    }
    registerPushService();
}

void QXWalletPushNotificationImpl::setPushProviderServiceURL(const px::String& url) {
    std::lock_guard<std::mutex> g(mutex_);
    pushProviderServerURL_ = url;
}

px::String QXWalletPushNotificationImpl::pushProviderServerURL() const {
    std::lock_guard<std::mutex> g(mutex_);
    return pushProviderServerURL_;
}

void QXWalletPushNotificationImpl::registerPushService() {
    auto center = px::device::RemoteNotificationCenter::shared();
    std::weak_ptr<QXWalletPushNotificationImpl> weak =
        std::static_pointer_cast<QXWalletPushNotificationImpl>(shared_from_this());
    // The platform answers the token here rather than to the embedding application; it is
    // kept as a forwarded one would be.
    auto done = [weak](const px::Data& token, const px::ErrorRef& error) {
        auto self = weak.lock();
        if (self && !error && !token.isNil()) self->SubmitDeviceTokenSuccessFailure(px::Value(token), nullptr, nullptr);
    };
    if (!px::device::DeviceInfo().systemVersionAtLeast("8.0")) {
        center->registerForRemoteNotificationTypes(kBadgeSoundAlert, done);
        return;
    }
    center->registerUserNotificationSettings(kBadgeSoundAlert);
    center->registerForRemoteNotifications(done);
}

px::String QXWalletPushNotificationImpl::serviceType() { return kQXWalletPushServiceType; }

bool QXWalletPushNotificationImpl::serviceEnabled() { return active(); }

void QXWalletPushNotificationImpl::SubmitDeviceTokenSuccessFailure(const px::Value& deviceToken, SubmitSuccess success,
                                                                   SubmitFailure failure) {
    px::String provider;
    {
        std::lock_guard<std::mutex> g(mutex_);
        if (!deviceToken.isNil()) deviceToken_ = deviceToken;
        provider = pushProviderServerURL_;
    }
    (void)success;  // nothing is ever sent, so nothing ever succeeds
    if (!failure) return;
    if (provider.isNil() || provider.isEmpty()) {
        failure(px::Error::create(kQXWalletPushNoProviderMessage, kQXWalletPushNoProviderCode));
        return;
    }
    failure(px::Error::create(kQXWalletPushNotSentMessage, kQXWalletPushNotSentCode));
}

px::Value QXWalletPushNotificationImpl::deviceToken() const {
    std::lock_guard<std::mutex> g(mutex_);
    return deviceToken_;
}

void QXWalletPushNotificationImpl::applicationDidRegisterRemoteNotification(
    const px::dispatch::Notification& notification) {
    if (!notification.object) return;
    SubmitDeviceTokenSuccessFailure(px::Value(notification.object), nullptr, nullptr);
}

void QXWalletPushNotificationImpl::applicationDidReceiveRemoteNotification(
    const px::dispatch::Notification& notification) {
    if (px::ui::ApplicationServices::shared()->applicationState() == px::ui::ApplicationState::Active && active())
        showNotificationOnApplicationActive(notification);
}

bool QXWalletPushNotificationImpl::isTestMessage(const px::Value& payload) const {
    return !payload["uri"].isNil() && payload["type"].string() == kQXWalletPushTestType;
}

px::String QXWalletPushNotificationImpl::getNotificationMessage(const px::Value& payload) const {
    return alertOf(payload, "alert").string();
}

px::Value QXWalletPushNotificationImpl::getNotificationSound(const px::Value& payload) const {
    return alertOf(payload, "sound");
}

void QXWalletPushNotificationImpl::showNotificationOnApplicationActive(const px::dispatch::Notification& notification) {
    const px::Value payload(notification.userInfo);
    if (notification.userInfo.isEmpty() || isTestMessage(payload)) return;
    const px::String message = getNotificationMessage(payload);
    if (message.isNil() || message.isEmpty()) return;
    if (!px::storage::UserDefaults::standardUserDefaults()->objectForKey(kQXWalletLastEnterBackgroundTimeKey).isNil())
        return;
    auto alert = px::ui::AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        kQXWalletPushAlertTitle, message, {}, "cancel", {"ok"});
    alert->show();
}

bool QXWalletPushNotificationImpl::active() const {
    std::lock_guard<std::mutex> g(mutex_);
    return active_;
}

void QXWalletPushNotificationImpl::setActive(bool active) {
    std::lock_guard<std::mutex> g(mutex_);
    active_ = active;
}

}  // namespace qxw
