#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Splits the amount of a composite pay between card, balance, points, coupons and activities.
class TulvanWalletCalculatingMoneyRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletCalculatingMoneyRequest")
    static std::shared_ptr<TulvanWalletCalculatingMoneyRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    px::String source_flag, first_sp_id_tpl, sp_uno, trans_need_to_pay, seller_user_id, total_amount,
        score_trans_amount, score_pay_amount, balance_amount, need_calc_balance, pay_quota_balance;
    // "easypay_channel", "activity_list", "coupon_list" (a dictionary or nil).
    px::Value couponDictionary;

protected:
    TulvanWalletCalculatingMoneyRequest() = default;
};

using TulvanWalletCalculatingMoneyRequestRef = std::shared_ptr<TulvanWalletCalculatingMoneyRequest>;

}  // namespace qxw
