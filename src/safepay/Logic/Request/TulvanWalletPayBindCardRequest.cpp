#include "safepay/Logic/Request/TulvanWalletPayBindCardRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckCardInfoRequest.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayBindCardRequest> TulvanWalletPayBindCardRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayBindCardRequest>(new TulvanWalletPayBindCardRequest());
    r->init();
    return r;
}

void TulvanWalletPayBindCardRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayBindCardRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletPayBindCardRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/wireless/card_bind";
}

px::Value TulvanWalletPayBindCardRequest::requestParams() {
    px::Dictionary d;
    d = TulvanWalletPayCheckCardInfoRequest::startParams(request_type, cardInfo ? cardInfo->sp_no : px::String());
    cardParams(d, cardInfo, true);
    if (cardInfo) putPresent(d, "order_no", cardInfo->order_no);
    put(d, "request_type", decimal(request_type));
    return d;
}

void TulvanWalletPayBindCardRequest::cardParams(px::Dictionary& d, const std::shared_ptr<QXWalletCardInfo>& card,
                                                bool bind) {
    if (card) {
        putPresent(d, "card_no", enc(card->card_no));
        putPresent(d, "true_name", card->trueName);
        if (card->needCompleteIdentifyType) putNotEmpty(d, "identity_type", card->identity_type);
        if (card->needCompleteIdentify && !card->identity_code.isNil())
            putPresent(d, "identity_code", enc(card->identity_code));
        if (card->needCompletePhone && !card->phone_number.isNil())
            putPresent(d, "phone_number", enc(card->phone_number));
        px::String cvv2 = enc(card->cvv2), validDate = enc(card->valid_date);
        put(d, "cvv2", orEmpty(cvv2));
        put(d, "valid_date", orEmpty(validDate));
        putPresent(d, "vcode", card->vertifyCode);
        putPresent(d, "channel_no", card->channel_no);
        if (!card->mobile_pass.isEmpty()) {
            px::String seed = freshSeed();
            put(d, "mobile_pass", enc(passwordDigest(card->mobile_pass)));
            put(d, "mobile_pass_confirm", enc(saltedPasswordDigest(card->mobile_pass_confirm, seed)));
            put(d, "seed", enc(seed));
            put(d, "mobile_pwd_psp", enc(pspPasswordDigest(card->mobile_pass_confirm)));
        }
        if (bind) putPresent(d, "sub_bank_code", card->sub_bank_code);
    }
    const std::pair<const char*, const char*> fixed[] = {{"imei", ""},     {"imsi", ""},         {"mac", ""},
                                                         {"apikey", "1"},  {"from", "JT"},       {"fommat", "JSON"},
                                                         {"_ie", "utf-8"}, {"needCompress", "0"}};
    for (const auto& [key, value] : fixed) put(d, key, value);
}

}  // namespace qxw
