#include "safepay/Logic/Request/TulvanWalletPayResetPasswordRequest.h"

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayResetPasswordRequest> TulvanWalletPayResetPasswordRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayResetPasswordRequest>(new TulvanWalletPayResetPasswordRequest());
    r->init();
    return r;
}

void TulvanWalletPayResetPasswordRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayResetPasswordRequest>("TulvanWalletPayPasswordRequest").registerClass();
}

px::Dictionary TulvanWalletPayResetPasswordRequest::buildParams(const ModifyMobilePasswordInfo& info) const {
    px::Dictionary d;
    if (const auto& card = info.cardInfo) {
        put(d, "card_no", enc(card->card_no));
        putPresent(d, "true_name", card->trueName);
        if (card->needCompleteIdentifyType) putNotEmpty(d, "identity_type", card->identity_type);
        if (card->needCompleteIdentify && !card->identity_code.isNil())
            put(d, "identity_code", enc(card->identity_code));
        if (card->needCompletePhone && !card->phone_number.isNil()) put(d, "phone_number", enc(card->phone_number));
        put(d, "cvv2", orEmpty(enc(card->cvv2)));
        put(d, "valid_date", orEmpty(enc(card->valid_date)));
        putPresent(d, "vcode", card->vertifyCode);
        putPresent(d, "channel_no", card->channel_no);
    } else {
        put(d, "cvv2", px::String::empty());
        put(d, "valid_date", px::String::empty());
    }
    if (!info.mobile_pass.isNil()) putNewPassword(d, info, "mobile_pass", "mobile_pass_confirm", freshSeed());
    return d;
}

}  // namespace qxw
