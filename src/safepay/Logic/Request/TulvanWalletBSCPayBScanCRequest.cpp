#include "safepay/Logic/Request/TulvanWalletBSCPayBScanCRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/Logic/Models/QXWalletBSCPayInfo.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletBSCPayBScanCRequest> TulvanWalletBSCPayBScanCRequest::create() {
    auto r = std::shared_ptr<TulvanWalletBSCPayBScanCRequest>(new TulvanWalletBSCPayBScanCRequest());
    r->init();
    return r;
}

void TulvanWalletBSCPayBScanCRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletBSCPayBScanCRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletBSCPayBScanCRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/o2o/b2c/pay";
}

px::Value TulvanWalletBSCPayBScanCRequest::requestParams() {
    px::Dictionary d;
    if (!payInfo) return d;
    putPresent(d, "sp_no", payInfo->sp_no);
    putPresent(d, "order_no", payInfo->order_no);
    putPresent(d, "pay_code", payInfo->pay_code);
    putPresent(d, "imei", payInfo->imei);
    putPresent(d, "mobile_pwd", payInfo->mobile_pwd);
    putPresent(d, "seed", payInfo->seed);
    return d;
}

}  // namespace qxw
