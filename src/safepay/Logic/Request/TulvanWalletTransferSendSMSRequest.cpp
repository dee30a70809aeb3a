#include "safepay/Logic/Request/TulvanWalletTransferSendSMSRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletTransferSendSMSRequest> TulvanWalletTransferSendSMSRequest::create() {
    auto r = std::shared_ptr<TulvanWalletTransferSendSMSRequest>(new TulvanWalletTransferSendSMSRequest());
    r->init();
    return r;
}

void TulvanWalletTransferSendSMSRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletTransferSendSMSRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletTransferSendSMSRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/transfer/sendsms";
}

px::Value TulvanWalletTransferSendSMSRequest::requestParams() {
    px::Dictionary d;
    put(d, "idt", orEmpty(idt));
    put(d, "recv_card_num", orEmpty(recv_card_num));
    put(d, "token", orEmpty(token));
    return d;
}

}  // namespace qxw
