#include "safepay/UI/Controllers/MobileRechargeResult/TulvanWalletMobileRechargePayResultRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

namespace qxw {

std::shared_ptr<TulvanWalletMobileRechargePayResultRequest> TulvanWalletMobileRechargePayResultRequest::create() {
    auto r =
        std::shared_ptr<TulvanWalletMobileRechargePayResultRequest>(new TulvanWalletMobileRechargePayResultRequest());
    r->init();
    return r;
}

void TulvanWalletMobileRechargePayResultRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletMobileRechargePayResultRequest>("TulvanWalletRequest").registerClass();
}

px::String TulvanWalletMobileRechargePayResultRequest::requestURL() {
    const px::String base = TulvanWalletCommonLogicConstant::shareConstant()->lifeApiHttpsHost();
    if (base.isNil()) return px::String();
    return base + "ebbp/nologin/query/payresult/promotin";
}

px::Value TulvanWalletMobileRechargePayResultRequest::requestParams() {
    px::Dictionary d;
    d.set("orderNo", orderNo.isNil() ? px::String::empty() : orderNo);
    d.set("returnType", px::String("2"));
    if (chargeType == 0) d.set("subBizType", px::String("1003003"));
    else if (chargeType == 1) d.set("subBizType", px::String("1003002"));
    // The common parameters replace it with the wallet's user agent.
    d.set("ua", px::String("WAP"));
    return d;
}

}  // namespace qxw
