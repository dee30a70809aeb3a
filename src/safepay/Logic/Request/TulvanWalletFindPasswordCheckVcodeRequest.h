#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Checks the SMS code of a password reset by card. The request encrypts the card number.
class TulvanWalletFindPasswordCheckVcodeRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletFindPasswordCheckVcodeRequest")
    static std::shared_ptr<TulvanWalletFindPasswordCheckVcodeRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    px::String card_no, sms_vcode;

protected:
    TulvanWalletFindPasswordCheckVcodeRequest() = default;
};

using TulvanWalletFindPasswordCheckVcodeRequestRef = std::shared_ptr<TulvanWalletFindPasswordCheckVcodeRequest>;

}  // namespace qxw
