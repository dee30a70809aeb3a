#include "safepay/RealNameAuth/Request/TulvanWalletRealNameAuthApplyRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"

namespace qxw {

std::shared_ptr<TulvanWalletRealNameAuthApplyRequest> TulvanWalletRealNameAuthApplyRequest::create() {
    auto r = std::shared_ptr<TulvanWalletRealNameAuthApplyRequest>(new TulvanWalletRealNameAuthApplyRequest());
    r->init();
    return r;
}

void TulvanWalletRealNameAuthApplyRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletRealNameAuthApplyRequest>("TulvanWalletRequest").registerClass();
}

px::String TulvanWalletRealNameAuthApplyRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/auth/wap_id_auth_apply";
}

px::Value TulvanWalletRealNameAuthApplyRequest::requestParams() {
    px::Dictionary d = QXWalletRealNameAuthManager::getInstance()->authInParams();
    return d;
}

}  // namespace qxw
