#include "safepay/RealNameAuth/Request/QXWalletIdentityCodeVerifyRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

std::shared_ptr<QXWalletIdentityCodeVerifyRequest> QXWalletIdentityCodeVerifyRequest::create() {
    auto r = std::shared_ptr<QXWalletIdentityCodeVerifyRequest>(new QXWalletIdentityCodeVerifyRequest());
    r->init();
    return r;
}

void QXWalletIdentityCodeVerifyRequest::registerClass() {
    px::rt::ClassBuilder<QXWalletIdentityCodeVerifyRequest>("TulvanWalletRequest").registerClass();
}

px::String QXWalletIdentityCodeVerifyRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/user/check_certinfo_sms";
}

px::Value QXWalletIdentityCodeVerifyRequest::requestParams() {
    px::Dictionary d = QXWalletRealNameAuthManager::getInstance()->authInParams();
    if (!true_name.isNil()) d.setObjectForKey(true_name, "true_name");
    if (!certificate_code.isNil())
        d.setObjectForKey(TulvanWalletEncrypt::safePayEncrypt(certificate_code), "cert_code");
    return d;
}

}  // namespace qxw
