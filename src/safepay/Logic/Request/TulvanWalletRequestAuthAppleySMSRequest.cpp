#include "safepay/Logic/Request/TulvanWalletRequestAuthAppleySMSRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletRequestAuthAppleySMSRequest> TulvanWalletRequestAuthAppleySMSRequest::create() {
    auto r = std::shared_ptr<TulvanWalletRequestAuthAppleySMSRequest>(new TulvanWalletRequestAuthAppleySMSRequest());
    r->init();
    return r;
}

void TulvanWalletRequestAuthAppleySMSRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletRequestAuthAppleySMSRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletRequestAuthAppleySMSRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "user/0/pwd_mobile_send/0";
}

px::Value TulvanWalletRequestAuthAppleySMSRequest::requestParams() {
    return QXWalletRealNameAuthManager::getInstance()->authInParams();
}

}  // namespace qxw
