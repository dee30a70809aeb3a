#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Lists the bound cards with which the payment password can be reset.
class TulvanWalletFindPwdBankCardListRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletFindPwdBankCardListRequest")
    static std::shared_ptr<TulvanWalletFindPwdBankCardListRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

protected:
    TulvanWalletFindPwdBankCardListRequest() = default;
};

using TulvanWalletFindPwdBankCardListRequestRef = std::shared_ptr<TulvanWalletFindPwdBankCardListRequest>;

}  // namespace qxw
