#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Sends the SMS code that lets the user reset the payment password with a card. The request
// encrypts the card number.
class TulvanWalletFindPasswordGetVcodeRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletFindPasswordGetVcodeRequest")
    static std::shared_ptr<TulvanWalletFindPasswordGetVcodeRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    px::String card_no, accounBankCode;

protected:
    TulvanWalletFindPasswordGetVcodeRequest() = default;
};

using TulvanWalletFindPasswordGetVcodeRequestRef = std::shared_ptr<TulvanWalletFindPasswordGetVcodeRequest>;

}  // namespace qxw
