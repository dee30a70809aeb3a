#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Asks for the SMS code of a card. `card_no` and `phone_number` are encrypted by the caller.
class TulvanWalletSendSMSRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletSendSMSRequest")
    static std::shared_ptr<TulvanWalletSendSMSRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    px::String token, card_no, phone_number;

protected:
    TulvanWalletSendSMSRequest() = default;
};

using TulvanWalletSendSMSRequestRef = std::shared_ptr<TulvanWalletSendSMSRequest>;

}  // namespace qxw
