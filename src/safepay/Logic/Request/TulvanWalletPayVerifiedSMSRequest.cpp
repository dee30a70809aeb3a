#include "safepay/Logic/Request/TulvanWalletPayVerifiedSMSRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletVcodeInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayVerifiedSMSRequest> TulvanWalletPayVerifiedSMSRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayVerifiedSMSRequest>(new TulvanWalletPayVerifiedSMSRequest());
    r->init();
    return r;
}

void TulvanWalletPayVerifiedSMSRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayVerifiedSMSRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletPayVerifiedSMSRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/wireless/verify_sms";
}

px::Value TulvanWalletPayVerifiedSMSRequest::requestParams() {
    px::Dictionary d;
    auto pay = vcodeInfo ? vcodeInfo->payInfo : nullptr;
    if (pay) {
        putPresent(d, "vcode", pay->vcode);
        if (pay->userInfo) putPresent(d, "phone_number", enc(pay->userInfo->mobileNumber));
    }
    put(d, "bind_without_pay", "1");
    if (pay && pay->orderInfo) {
        putPresent(d, "sp_no", pay->orderInfo->sp_no);
        putPresent(d, "order_no", pay->orderInfo->order_no);
        putPresent(d, "total_amount", pay->orderInfo->total_amount);
    }
    if (pay) putPresent(d, "sub_bank_code", pay->sub_bank_code);
    return d;
}

}  // namespace qxw
