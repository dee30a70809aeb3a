#pragma once
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "fingerprint/Utils/Fingerprint/QXWalletFPStatusInfo.h"

namespace qxw {

// Options of a fingerprint prompt.
inline constexpr const char* kQXWalletFPReasonTitle = "reasonTitle";
// Present (whatever its value): the prompt's fallback button is hidden.
inline constexpr const char* kQXWalletFPLocalizedFallbackTitle = "localizedFallbackTitle";

// Touch ID over the device's local authentication, always with the biometrics policy.
// Callbacks run on the main queue, never inside the call.
class QXWalletFPAuthenticator : public px::Object {
    PX_CLASS("QXWalletFPAuthenticator")
    // YES when an authentication context can be made on this system.
    static bool isExistTouchID();
    // YES when the policy can be evaluated now.
    static bool isTouchIDAvailable();
    // 0 when the policy can be evaluated; 12 no passcode, 13 not enrolled, 1 otherwise.
    static QXWalletFPStatusInfoRef checkTouchIDContext();
    // Asks for the fingerprint: 2 verified; 14 fallback, 11 user cancel, 15 system cancel, 3 other
    // failures; when the policy cannot be evaluated 13, 12 or 1.
    static void verifyCallback(const px::Value& options, QXWalletFPStatusCallback callback);

protected:
    QXWalletFPAuthenticator() = default;
};

}  // namespace qxw
