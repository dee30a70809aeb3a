#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Asks for what the server knows of a card (bank, channel, which elements the form needs).
class TulvanWalletPayGetCardInfoRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletPayGetCardInfoRequest")
    static std::shared_ptr<TulvanWalletPayGetCardInfoRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return request_type; }
    px::Value requestParams() override;

    int32_t request_type = 0;
    px::String sp_no, card_no, card_no_bind, is_transfer, source_flag, first_sp_id_tpl, sp_uno, trans_need_to_pay,
        seller_user_id, total_amount, balance_amount, service, sub_bank_code, channel_activity_id, easypay_channel,
        order_no, easypay_amount, use_check_algo;
    // Voice cash desk only.
    px::String session_id, session_content;
    // "activity_list" and "coupon_list" of the pay split (a dictionary or nil).
    px::Value couponDictionary;

protected:
    TulvanWalletPayGetCardInfoRequest() = default;
};

using TulvanWalletPayGetCardInfoRequestRef = std::shared_ptr<TulvanWalletPayGetCardInfoRequest>;

}  // namespace qxw
