#include "safepay/RealNameAuth/Request/QXWalletRealNameConfirmBankCardRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"

namespace qxw {

std::shared_ptr<QXWalletRealNameConfirmBankCardRequest> QXWalletRealNameConfirmBankCardRequest::create() {
    auto r = std::shared_ptr<QXWalletRealNameConfirmBankCardRequest>(new QXWalletRealNameConfirmBankCardRequest());
    r->init();
    return r;
}

void QXWalletRealNameConfirmBankCardRequest::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameConfirmBankCardRequest>("TulvanWalletRequest").registerClass();
}

px::String QXWalletRealNameConfirmBankCardRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/auth/wap_fast_pay_auth_confirm";
}

px::Value QXWalletRealNameConfirmBankCardRequest::requestParams() {
    px::Dictionary d = QXWalletRealNameAuthManager::getInstance()->authInParams();
    return d;
}

}  // namespace qxw
