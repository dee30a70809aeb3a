#include "safepay/Logic/Request/TulvanWalletCalculatingMoneyRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletCalculatingMoneyRequest> TulvanWalletCalculatingMoneyRequest::create() {
    auto r = std::shared_ptr<TulvanWalletCalculatingMoneyRequest>(new TulvanWalletCalculatingMoneyRequest());
    r->init();
    return r;
}

void TulvanWalletCalculatingMoneyRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletCalculatingMoneyRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletCalculatingMoneyRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/cashdesk/calc_mkt_pay";
}

px::Value TulvanWalletCalculatingMoneyRequest::requestParams() {
    px::Dictionary d;
    const std::pair<const char*, const px::String*> texts[] = {{"source_flag", &source_flag},
                                                               {"first_sp_id_tpl", &first_sp_id_tpl},
                                                               {"sp_uno", &sp_uno},
                                                               {"trans_need_to_pay", &trans_need_to_pay},
                                                               {"seller_user_id", &seller_user_id},
                                                               {"total_amount", &total_amount},
                                                               {"score_trans_amount", &score_trans_amount},
                                                               {"score_pay_amount", &score_pay_amount}};
    for (const auto& [key, value] : texts) putNotEmpty(d, key, *value);
    if (couponDictionary.isDictionary()) d.addEntriesFromDictionary(couponDictionary.dictionary());
    putNotEmpty(d, "balance_amount", balance_amount);
    putNotEmpty(d, "balance_trans_amount", pay_quota_balance);
    putNotEmpty(d, "need_calc_balance", need_calc_balance);
    return d;
}

}  // namespace qxw
