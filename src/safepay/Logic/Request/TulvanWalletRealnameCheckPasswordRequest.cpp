#include "safepay/Logic/Request/TulvanWalletRealnameCheckPasswordRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletRealnameCheckPasswordRequest> TulvanWalletRealnameCheckPasswordRequest::create() {
    auto r = std::shared_ptr<TulvanWalletRealnameCheckPasswordRequest>(new TulvanWalletRealnameCheckPasswordRequest());
    r->init();
    return r;
}

void TulvanWalletRealnameCheckPasswordRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletRealnameCheckPasswordRequest>("TulvanWalletRequest").registerClass();
}

px::String TulvanWalletRealnameCheckPasswordRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/user/wireless_info_repair";
}

px::Value TulvanWalletRealnameCheckPasswordRequest::requestParams() {
    if (prepared_) return *prepared_;
    return buildParams();
}

void TulvanWalletRealnameCheckPasswordRequest::prepareParams() {
    prepared_ = buildParams();
    mobile_pwd = px::String();
    confirm_mobile_pwd = px::String();
}

px::Dictionary TulvanWalletRealnameCheckPasswordRequest::buildParams() const {
    auto auth = QXWalletRealNameAuthManager::getInstance();
    px::Dictionary d = auth->authInParams();
    auto user = auth->getCurAuthUserModel();
    px::String certFlag = user && user->repair_data ? user->repair_data->cert_flag : px::String();
    if (certFlag.intValue() == 0) {
        put(d, "certificate_code", enc(certificate_code));
        put(d, "true_name", true_name);
    }
    put(d, "vcode", vcode);
    if (!confirm_mobile_pwd.isNil()) {
        px::String seed = freshSeed();
        if (!mobile_pwd.isNil()) put(d, "mobile_pwd", enc(passwordDigest(mobile_pwd)));
        put(d, "confirm_mobile_pwd", enc(saltedPasswordDigest(confirm_mobile_pwd, seed)));
        put(d, "seed", enc(seed));
    }
    return d;
}

}  // namespace qxw
