#include "safepay/Logic/Request/TulvanWalletBankInfoRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletBankInfoRequest> TulvanWalletBankInfoRequest::create() {
    auto r = std::shared_ptr<TulvanWalletBankInfoRequest>(new TulvanWalletBankInfoRequest());
    r->init();
    return r;
}

void TulvanWalletBankInfoRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletBankInfoRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletBankInfoRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "cashdesk/wireless/querycardbin";
}

px::Value TulvanWalletBankInfoRequest::requestParams() {
    px::Dictionary d;
    putPresent(d, "card_no", cardNo);
    return d;
}

}  // namespace qxw
