#include "safepay/Logic/Request/TulvanWalletChannelBankListRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletChannelBankListRequest> TulvanWalletChannelBankListRequest::create() {
    auto r = std::shared_ptr<TulvanWalletChannelBankListRequest>(new TulvanWalletChannelBankListRequest());
    r->init();
    return r;
}

void TulvanWalletChannelBankListRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletChannelBankListRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletChannelBankListRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "wireless/0/pay_bank_query/0";
}

px::Value TulvanWalletChannelBankListRequest::requestParams() {
    if (!paramsString.isEmpty()) return px::Value();
    px::Dictionary d;
    put(d, "query_name", "query_bank_list");
    put(d, "source_flag", "3");
    putPresent(d, "sp_no", sp_no);
    put(d, "request_type", decimal(request_type));
    return d;
}

px::String TulvanWalletChannelBankListRequest::requestGetParamsString() { return orEmpty(paramsString); }

}  // namespace qxw
