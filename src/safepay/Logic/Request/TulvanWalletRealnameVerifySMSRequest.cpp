#include "safepay/Logic/Request/TulvanWalletRealnameVerifySMSRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/Logic/Request/TulvanWalletQueryString.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletRealnameVerifySMSRequest> TulvanWalletRealnameVerifySMSRequest::create() {
    auto r = std::shared_ptr<TulvanWalletRealnameVerifySMSRequest>(new TulvanWalletRealnameVerifySMSRequest());
    r->init();
    return r;
}

void TulvanWalletRealnameVerifySMSRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletRealnameVerifySMSRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletRealnameVerifySMSRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "user/0/pwd_mobile_check/0";
}

px::Value TulvanWalletRealnameVerifySMSRequest::requestParams() {
    px::Dictionary d = QXWalletRealNameAuthManager::getInstance()->authInParams();
    putPresent(d, "phone_vcode", phone_vcode);
    return d;
}

px::String TulvanWalletRealnameVerifySMSRequest::requestGetParamsString() {
    return payparams::queryStringOfParams(requestParams());
}

}  // namespace qxw
