#include "safepay/RealNameAuth/Request/TulvanWalletGetReAuthUserInfoRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"

namespace qxw {

std::shared_ptr<TulvanWalletGetReAuthUserInfoRequest> TulvanWalletGetReAuthUserInfoRequest::create() {
    auto r = std::shared_ptr<TulvanWalletGetReAuthUserInfoRequest>(new TulvanWalletGetReAuthUserInfoRequest());
    r->init();
    return r;
}

void TulvanWalletGetReAuthUserInfoRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletGetReAuthUserInfoRequest>("TulvanWalletRequest").registerClass();
}

px::String TulvanWalletGetReAuthUserInfoRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/auth/wireless_reauth";
}

px::Value TulvanWalletGetReAuthUserInfoRequest::requestParams() {
    px::Dictionary d = QXWalletRealNameAuthManager::getInstance()->authInParams();
    return d;
}

}  // namespace qxw
