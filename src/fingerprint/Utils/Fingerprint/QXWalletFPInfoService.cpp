/*
 * Makes the stored token information reachable through the session: start() sets a factory, and
 * the source it makes forwards fingerprintInfoIsExist() to QXWalletFPSettingUtil.
 */
#include "fingerprint/Utils/Fingerprint/QXWalletFPInfoService.h"

#include <px/system/Session.h>

#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"

namespace qxw {

std::shared_ptr<QXWalletFPInfoService> QXWalletFPInfoService::create() {
    return std::shared_ptr<QXWalletFPInfoService>(new QXWalletFPInfoService());
}

void QXWalletFPInfoService::registerClass() {
    px::rt::ClassBuilder<QXWalletFPInfoService>("NSObject").protocol(kQXWalletServiceProtocol).registerClass();
}

void QXWalletFPInfoService::start() {
    // The factory is kept by the session, so without a running one nothing is set.
    if (!px::system::Session::isRunning()) return;
    px::system::session().setFactory<QXWalletFingerprintInfoSource>(
        [] { return std::static_pointer_cast<QXWalletFingerprintInfoSource>(QXWalletFPInfoService::create()); });
}

void QXWalletFPInfoService::fingerprintInfoIsExist(const std::function<void(const px::Value&)>& callback) {
    QXWalletFPSettingUtil::fingerprintInfoIsExist(callback);
}

}  // namespace qxw
