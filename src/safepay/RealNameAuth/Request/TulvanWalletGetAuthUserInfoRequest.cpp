#include "safepay/RealNameAuth/Request/TulvanWalletGetAuthUserInfoRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/Logic/Request/TulvanWalletQueryString.h"

namespace qxw {

std::shared_ptr<TulvanWalletGetAuthUserInfoRequest> TulvanWalletGetAuthUserInfoRequest::create() {
    auto r = std::shared_ptr<TulvanWalletGetAuthUserInfoRequest>(new TulvanWalletGetAuthUserInfoRequest());
    r->init();
    return r;
}

void TulvanWalletGetAuthUserInfoRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletGetAuthUserInfoRequest>("TulvanWalletRequest").registerClass();
}

px::String TulvanWalletGetAuthUserInfoRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "auth/0/wireless_auth";
}

px::Value TulvanWalletGetAuthUserInfoRequest::requestParams() {
    px::Dictionary d = QXWalletRealNameAuthManager::getInstance()->authInParams();
    return d;
}

px::String TulvanWalletGetAuthUserInfoRequest::requestGetParamsString() {
    return payparams::queryStringOfParams(requestParams());
}

}  // namespace qxw
