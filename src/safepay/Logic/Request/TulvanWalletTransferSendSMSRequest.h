#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Asks for the SMS code of a transfer to a card.
class TulvanWalletTransferSendSMSRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletTransferSendSMSRequest")
    static std::shared_ptr<TulvanWalletTransferSendSMSRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    px::String idt, recv_card_num, token;

protected:
    TulvanWalletTransferSendSMSRequest() = default;
};

using TulvanWalletTransferSendSMSRequestRef = std::shared_ptr<TulvanWalletTransferSendSMSRequest>;

}  // namespace qxw
