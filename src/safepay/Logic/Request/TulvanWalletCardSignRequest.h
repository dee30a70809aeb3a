#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Signs a card on the voice cash desk. The card screens fill the fields, card elements
// encrypted and the holder name with its "•" written as "·".
class TulvanWalletCardSignRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletCardSignRequest")
    static std::shared_ptr<TulvanWalletCardSignRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    px::String service, request_type, card_no, card_no_bind, front_bank_code, true_name, certificate_code,
        certificate_type, mobile, verify_code, valid_date, sms_vcode, session_id, session_content, sp_voice_info,
        verify_type;

protected:
    TulvanWalletCardSignRequest() = default;
};

using TulvanWalletCardSignRequestRef = std::shared_ptr<TulvanWalletCardSignRequest>;

}  // namespace qxw
