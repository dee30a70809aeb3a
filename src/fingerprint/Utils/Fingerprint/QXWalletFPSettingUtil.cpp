/*
 * Decides whether fingerprint payment can be used, and opens or closes it. The queries combine the
 * system version, the state of the device, Touch ID and the token held by QXWalletOTPManager.
 * Opening and closing each send a request and touch the stored token only once the server has
 * answered with success, then report one status.
 */
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"

#include <px/device/DeviceInfo.h>

#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "fingerprint/Logic/request/QXFPCreateOtpRequest.h"
#include "fingerprint/Logic/request/QXWalletFPCloseOtpRequest.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPAuthenticator.h"
#include "security/Logic/OTPManager/QXWalletOTPManager.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw {

namespace {

constexpr const char* kMinimumSystemVersion = "8.0";

bool systemSupportsTouchID() { return px::device::DeviceInfo().systemVersionAtLeast(kMinimumSystemVersion); }

// Reports one status to the callback, when there is one.
void report(const QXWalletFPStatusCallback& callback, int64_t status) {
    if (callback) callback(QXWalletFPStatusInfo::create(status));
}

}  // namespace

void QXWalletFPSettingUtil::registerClass() {
    px::rt::ClassBuilder<QXWalletFPSettingUtil>("NSObject")
        .classMethod("isOpenFingerPay", [] { return isOpenFingerPay(); })
        .classMethod("isDeviceSupportFingerprint", [] { return isDeviceSupportFingerprint(); })
        .classMethod("isTouchIDAvailable", [] { return isTouchIDAvailable(); })
        .classMethod("isExistTouchID", [] { return isExistTouchID(); })
        .classMethod("isFingerprintInfoExist", [] { return isFingerprintInfoExist(); })
        .classMethod("closeFingerPayIsExist", [] { closeFingerPayIsExist(); })
        .registerClass();
}

bool QXWalletFPSettingUtil::isDeviceSupportFingerprint() {
    // Looks at the device alone, not at enrolment or a stored token, so it can be true while
    // isTouchIDAvailable() is false.
    return systemSupportsTouchID() && !QXWalletSystemInfo::shareSystemInfo()->isBreak() &&
           QXWalletFPAuthenticator::isExistTouchID();
}

QXWalletFPStatusInfoRef QXWalletFPSettingUtil::checkDeviceFingerprintContext() {
    return QXWalletFPAuthenticator::checkTouchIDContext();
}

bool QXWalletFPSettingUtil::isExistTouchID() { return QXWalletFPAuthenticator::isExistTouchID(); }

bool QXWalletFPSettingUtil::isTouchIDAvailable() {
    return systemSupportsTouchID() && QXWalletFPAuthenticator::isTouchIDAvailable();
}

bool QXWalletFPSettingUtil::isFingerprintInfoExist() { return !QXWalletOTPManager::qxWalletGetOTPInfo().isNil(); }

bool QXWalletFPSettingUtil::isOpenFingerPay() {
    // The tests stop at the first that fails: the token store is asked only when the device is
    // supported and Touch ID can be used now.
    return isDeviceSupportFingerprint() &&
           checkDeviceFingerprintContext()->fingerprintStatus() == kQXWalletFPStatusAvailable &&
           QXWalletOTPManager::qxWalletIsExistOTPInfo();
}

void QXWalletFPSettingUtil::fingerprintInfoIsExist(const std::function<void(const px::Value& info)>& callback) {
    if (!callback) return;
    // A nil result is passed on too, so the callback runs exactly once either way.
    callback(QXWalletOTPManager::qxWalletGetOTPInfo());
}

// Works on this device only and sends no request, unlike closeFingerprintPayCallback().
void QXWalletFPSettingUtil::closeFingerPayIsExist() { QXWalletOTPManager::qxwalletCleanOTPInfo(); }

void QXWalletFPSettingUtil::verifyCallback(const px::Value& options, QXWalletFPStatusCallback callback) {
    // This report and the next run the callback before the method returns; those of the
    // authenticator come later through the main queue.
    if (!systemSupportsTouchID()) return report(callback, kQXWalletFPStatusSystemTooOld);
    // With no stored token the call goes on to the authenticator, which reports the precise cause:
    // 12, 13 or 1.
    if (!isTouchIDAvailable() && QXWalletOTPManager::qxWalletIsExistOTPInfo() && isDeviceSupportFingerprint())
        return report(callback, kQXWalletFPStatusOpenButUnavailable);
    QXWalletFPAuthenticator::verifyCallback(options, std::move(callback));
}

void QXWalletFPSettingUtil::openFingerprintPayCallback(const px::Value&, QXWalletFPStatusCallback callback) {
    // Read before the request is sent, so the token is saved for the uid that asked, even if
    // getUid() would give another one by the time the answer arrives.
    const px::String uid = QXWalletOTPManager::getUid();
    if (!systemSupportsTouchID()) return report(callback, kQXWalletFPStatusSystemTooOld);
    // Creating the request uses up the cached password digest and seed, so it must stay below the
    // version check: a call refused there leaves them in the cache.
    auto request = QXFPCreateOtpRequest::create();
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
        request,
        [callback, uid](const px::Value& answer) {
            // Opened only when the token the server issued is kept on this device.
            const px::String token = answer["content"]["token_info"].string();
            // An empty token is never saved. That case and a failed save both report 6, although
            // the server did answer.
            const bool stored = !token.isEmpty() && QXWalletOTPManager::qxWalletSaveOTPInfoUid(token, uid);
            report(callback, stored ? kQXWalletFPStatusOpened : kQXWalletFPStatusOpenFailed);
        },
        [callback](const px::ErrorRef&) { report(callback, kQXWalletFPStatusOpenFailed); });
}

void QXWalletFPSettingUtil::closeFingerprintPayCallback(const px::Value&, QXWalletFPStatusCallback callback) {
    if (!systemSupportsTouchID()) return report(callback, kQXWalletFPStatusSystemTooOld);
    auto request = QXWalletFPCloseOtpRequest::create();
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
        request,
        [callback](const px::Value&) {
            // The token goes only after the server has closed it. On failure it stays, so a later
            // attempt can still send its serial number.
            QXWalletOTPManager::qxwalletCleanOTPInfo();
            report(callback, kQXWalletFPStatusClosed);
        },
        [callback](const px::ErrorRef&) { report(callback, kQXWalletFPStatusCloseFailed); });
}

}  // namespace qxw
