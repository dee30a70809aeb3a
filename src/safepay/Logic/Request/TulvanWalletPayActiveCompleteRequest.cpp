#include "safepay/Logic/Request/TulvanWalletPayActiveCompleteRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/Logic/Request/TulvanWalletPayBindCardRequest.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayActiveCompleteRequest> TulvanWalletPayActiveCompleteRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayActiveCompleteRequest>(new TulvanWalletPayActiveCompleteRequest());
    r->init();
    return r;
}

void TulvanWalletPayActiveCompleteRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayActiveCompleteRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletPayActiveCompleteRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/wireless/card_repair";
}

px::Value TulvanWalletPayActiveCompleteRequest::requestParams() {
    px::Dictionary d;
    TulvanWalletPayBindCardRequest::cardParams(d, cardInfo, false);
    return d;
}

}  // namespace qxw
