#include "security/securityModule.h"

#include <px/rt/ClassRegistry.h>

#include "security/Logic/CheckTokenManager/TulvanWalletOfflineCheckTokenManager.h"
#include "security/Logic/OTPManager/OTP/QXWalletSoftToken.h"
#include "security/Logic/OTPManager/QXWalletOfflineBScanCOTPManager.h"
#include "security/Logic/OTPManager/QXWalletOTPManager.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/SystemInfo/QXWalletGetIPAddress.h"
#include "security/Utils/SystemInfo/QXWalletSHA1MD5.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw::security {

void registerClasses() {
    using px::rt::ClassBuilder;
    ClassBuilder<TulvanWalletEncrypt>("NSObject").registerClass();
    ClassBuilder<QXWalletSystemInfo>("NSObject").protocol("CLLocationManagerDelegate").registerClass();
    ClassBuilder<QXWalletGetIPAddress>("NSObject").registerClass();
    ClassBuilder<QXWalletSHA1MD5>("NSObject").registerClass();
    // Soft token, token storage and offline codes.
    ClassBuilder<QXWalletSoftToken>("NSObject").registerClass();
    ClassBuilder<QXWalletOTPManager>("NSObject").registerClass();
    ClassBuilder<QXWalletOfflineBScanCOTPManager>("NSObject").registerClass();
    ClassBuilder<TulvanWalletOfflineCheckTokenManager>("NSObject").registerClass();
}

}  // namespace qxw::security
