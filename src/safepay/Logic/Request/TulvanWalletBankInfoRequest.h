#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Looks up the bank of a card number (its BIN). `cardNo` is encrypted by the caller.
class TulvanWalletBankInfoRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletBankInfoRequest")
    static std::shared_ptr<TulvanWalletBankInfoRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    px::String cardNo;

protected:
    TulvanWalletBankInfoRequest() = default;
};

using TulvanWalletBankInfoRequestRef = std::shared_ptr<TulvanWalletBankInfoRequest>;

}  // namespace qxw
