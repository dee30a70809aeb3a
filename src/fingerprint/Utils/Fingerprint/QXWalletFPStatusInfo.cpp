/*
 * Makes status objects that carry one code and prints them with the bare number, such as
 * "fingerprintStatus = 12".
 */
#include "fingerprint/Utils/Fingerprint/QXWalletFPStatusInfo.h"

#include <px/base/Format.h>

namespace qxw {

std::shared_ptr<QXWalletFPStatusInfo> QXWalletFPStatusInfo::create(int64_t status) {
    auto info = std::shared_ptr<QXWalletFPStatusInfo>(new QXWalletFPStatusInfo());
    info->init();
    info->setFingerprintStatus(status);
    return info;
}

px::String QXWalletFPStatusInfo::description() const {
    // The cast matches %ld, since int64_t is not long on every platform.
    return px::format("<QXWalletFPStatusInfo: fingerprintStatus = %ld>", long(fingerprintStatus_));
}

}  // namespace qxw
