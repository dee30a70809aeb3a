#include "safepay/Logic/Request/TulvanWalletSendSMSRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletSendSMSRequest> TulvanWalletSendSMSRequest::create() {
    auto r = std::shared_ptr<TulvanWalletSendSMSRequest>(new TulvanWalletSendSMSRequest());
    r->init();
    return r;
}

void TulvanWalletSendSMSRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletSendSMSRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletSendSMSRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/wireless/send_sms";
}

px::Value TulvanWalletSendSMSRequest::requestParams() {
    px::Dictionary d;
    putPresent(d, "card_no", card_no);
    put(d, "request_type", "1");
    putPresent(d, "phone_number", phone_number);
    putPresent(d, "token", token);
    return d;
}

}  // namespace qxw
