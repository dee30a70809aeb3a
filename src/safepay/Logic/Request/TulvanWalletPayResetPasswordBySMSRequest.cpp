#include "safepay/Logic/Request/TulvanWalletPayResetPasswordBySMSRequest.h"

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayResetPasswordBySMSRequest> TulvanWalletPayResetPasswordBySMSRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayResetPasswordBySMSRequest>(new TulvanWalletPayResetPasswordBySMSRequest());
    r->init();
    return r;
}

void TulvanWalletPayResetPasswordBySMSRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayResetPasswordBySMSRequest>("TulvanWalletPayPasswordRequest").registerClass();
}

px::Dictionary TulvanWalletPayResetPasswordBySMSRequest::buildParams(const ModifyMobilePasswordInfo& info) const {
    px::Dictionary d;
    putPresent(d, "sms_token", info.sms_token);
    if (info.cardInfo) put(d, "card_no", enc(info.cardInfo->card_no));
    if (!info.mobile_pass.isNil()) putNewPassword(d, info, "mobile_pwd", "confirm_mobile_pwd", freshSeed());
    return d;
}

}  // namespace qxw
