#pragma once
#include <cstdint>
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// The life-pay API's promotion of a paid mobile recharge (POST "ebbp/nologin/query/payresult/
// promotin"): `orderNo`, `returnType` "2", `subBizType` by the charge type ("1003003" for 0,
// "1003002" for 1, none for another) and the common parameters, whose `ua` is the wallet's.
class TulvanWalletMobileRechargePayResultRequest : public TulvanWalletRequest {
    PX_CLASS("TulvanWalletMobileRechargePayResultRequest")
    static std::shared_ptr<TulvanWalletMobileRechargePayResultRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    int32_t chargeType = 0;
    px::String orderNo;

protected:
    TulvanWalletMobileRechargePayResultRequest() = default;
};

}  // namespace qxw
