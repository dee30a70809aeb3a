#include "safepay/Logic/Request/TulvanWalletFindPwdBankCardListRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletFindPwdBankCardListRequest> TulvanWalletFindPwdBankCardListRequest::create() {
    auto r = std::shared_ptr<TulvanWalletFindPwdBankCardListRequest>(new TulvanWalletFindPwdBankCardListRequest());
    r->init();
    return r;
}

void TulvanWalletFindPwdBankCardListRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletFindPwdBankCardListRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletFindPwdBankCardListRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() +
           "cashdesk/wireless/find_pwd_card_check";
}

px::Value TulvanWalletFindPwdBankCardListRequest::requestParams() { return px::Dictionary(); }

}  // namespace qxw
