#pragma once
#include <functional>

#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "fingerprint/Utils/Fingerprint/QXWalletFPStatusInfo.h"

namespace qxw {

// The settings facade of fingerprint payment used by the cashier, the result screen and the
// main manager. It keeps no state: whether fingerprint pay is on is derived each time from the
// device and from the stored token set. Class operations, meant for the main thread; every
// outcome reaches the callback (when one is given) on the main queue as a status.
//
// Registered by name with the class selectors "isOpenFingerPay", "isDeviceSupportFingerprint",
// "isTouchIDAvailable", "isExistTouchID", "isFingerprintInfoExist" and "closeFingerPayIsExist".
class QXWalletFPSettingUtil : public px::Object {
    PX_CLASS("QXWalletFPSettingUtil")
    static void registerClass();

    // System 8.0 or later, not jailbroken, and a context can be made.
    static bool isDeviceSupportFingerprint();
    static QXWalletFPStatusInfoRef checkDeviceFingerprintContext();
    static bool isExistTouchID();
    // NO below system 8.0, else whether the policy can be evaluated now.
    static bool isTouchIDAvailable();
    // YES when the stored token gives fingerprint information now.
    static bool isFingerprintInfoExist();
    // Supported, available now and a token stored for the current user.
    static bool isOpenFingerPay();
    // Calls back (before returning) with {"serialNum", "tokenCode"} (both encrypted) or nil.
    static void fingerprintInfoIsExist(const std::function<void(const px::Value& info)>& callback);
    // Removes the stored token set.
    static void closeFingerPayIsExist();

    // 9 below system 8.0; 10 when Touch ID is unavailable now but fingerprint pay is on; else
    // the authenticator's verification.
    static void verifyCallback(const px::Value& options, QXWalletFPStatusCallback callback);
    // Asks the server for a token and stores it: 4 opened (token stored), 6 failed, 9 old system.
    static void openFingerprintPayCallback(const px::Value& unused, QXWalletFPStatusCallback callback);
    // Closes the token on the server and removes it here: 7 closed, 8 failed, 9 old system.
    static void closeFingerprintPayCallback(const px::Value& unused, QXWalletFPStatusCallback callback);

protected:
    QXWalletFPSettingUtil() = default;
};

}  // namespace qxw
