#include "safepay/Logic/Request/TulvanWalletPayGetCardInfoRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckCardInfoRequest.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayGetCardInfoRequest> TulvanWalletPayGetCardInfoRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayGetCardInfoRequest>(new TulvanWalletPayGetCardInfoRequest());
    r->init();
    return r;
}

void TulvanWalletPayGetCardInfoRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayGetCardInfoRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletPayGetCardInfoRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() +
           (request_type == kTulvanWalletCardRequestVoiceCashDesk ? "cashdesk/cobaltpay/voice/cardinfo"
                                                                  : "_u/wireless/card_info");
}

px::Value TulvanWalletPayGetCardInfoRequest::requestParams() {
    px::Dictionary d;
    if (request_type == kTulvanWalletCardRequestVoiceCashDesk) {
        put(d, "request_type", decimal(request_type));
        putPresent(d, "service", service);
        putPresent(d, "session_id", session_id);
        putPresent(d, "session_content", session_content);
        putPresent(d, "card_no", card_no);
        putPresent(d, "card_no_bind", card_no_bind);
        putPresent(d, "front_bank_code", sub_bank_code);
        return d;
    }
    d = TulvanWalletPayCheckCardInfoRequest::startParams(request_type, sp_no);
    put(d, "request_type", decimal(request_type));
    putPresent(d, "card_no", card_no);
    putPresent(d, "card_no_bind", card_no_bind);
    putPresent(d, "is_transfer", is_transfer);
    const std::pair<const char*, const px::String*> texts[] = {{"source_flag", &source_flag},
                                                               {"first_sp_id_tpl", &first_sp_id_tpl},
                                                               {"sp_uno", &sp_uno},
                                                               {"trans_need_to_pay", &trans_need_to_pay},
                                                               {"seller_user_id", &seller_user_id},
                                                               {"total_amount", &total_amount},
                                                               {"balance_amount", &balance_amount}};
    for (const auto& [key, value] : texts) putNotEmpty(d, key, *value);
    if (couponDictionary.isDictionary()) d.addEntriesFromDictionary(couponDictionary.dictionary());
    putNotEmpty(d, "service", service);
    putPresent(d, "sub_bank_code", sub_bank_code);
    putPresent(d, "channel_activity_id", channel_activity_id);
    putPresent(d, "easypay_channel", easypay_channel);
    putPresent(d, "order_no", order_no);
    putPresent(d, "pay_amount", easypay_amount);
    putPresent(d, "use_check_algo", use_check_algo);
    return d;
}

}  // namespace qxw
