/*
 * Registers the module's classes in one call. The status and authenticator classes need only a
 * name and a base, so they are built here; the other four have their own registerClass(), where a
 * superclass, a protocol or class methods can be added.
 */
#include "fingerprint/fingerprintModule.h"

#include <px/rt/ClassRegistry.h>

#include "fingerprint/Logic/request/QXFPCreateOtpRequest.h"
#include "fingerprint/Logic/request/QXWalletFPCloseOtpRequest.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPAuthenticator.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPInfoService.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPStatusInfo.h"

namespace qxw::fingerprint {
void registerClasses() {
    px::rt::ClassBuilder<QXWalletFPStatusInfo>("NSObject").registerClass();
    px::rt::ClassBuilder<QXWalletFPAuthenticator>("NSObject").registerClass();
    QXWalletFPSettingUtil::registerClass();
    QXWalletFPInfoService::registerClass();
    QXFPCreateOtpRequest::registerClass();
    QXWalletFPCloseOtpRequest::registerClass();
}
}  // namespace qxw::fingerprint
