#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Request types the card requests tell apart; any other value is passed through.
inline constexpr int32_t kTulvanWalletCardRequestRealName = 12;
inline constexpr int32_t kTulvanWalletCardRequestVoiceCashDesk = 13;

// Checks a card typed into the card form (the voice cash desk has its own path). The caller
// fills the fields, card elements already encrypted.
class TulvanWalletPayCheckCardInfoRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletPayCheckCardInfoRequest")
    static std::shared_ptr<TulvanWalletPayCheckCardInfoRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestType() override { return request_type; }
    px::Value requestParams() override;
    // Whether the server asks for an SMS code: after a successful answer whose content has a true
    // "send_sms_by_vrp".
    bool needCheckVcode() const;
    // Where the parameters of a card request start: the real-name session's parameters for the
    // real-name flow, else the merchant number when it is not empty.
    static px::Dictionary startParams(int32_t requestType, const px::String& spNo);

    int32_t request_type = 0;
    px::String sp_no, card_no, true_name, identity_type, identity_code, phone_number, card_type, valid_date, cvv2,
        channel_no, without_pay, need_cvv2, need_phone_num, need_valid_date, order_no, total_amount, sub_bank_code,
        balance_amount, easypay_channel, activity_id, coupon_id, pay_amount, balance_pay_amount, composite_flag, hd_tag;
    // Voice cash desk only.
    px::String service, card_no_bind, session_id, session_content;

protected:
    TulvanWalletPayCheckCardInfoRequest() = default;
};

using TulvanWalletPayCheckCardInfoRequestRef = std::shared_ptr<TulvanWalletPayCheckCardInfoRequest>;

}  // namespace qxw
