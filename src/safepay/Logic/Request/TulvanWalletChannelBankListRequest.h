#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Lists the banks a pay channel supports (GET). A ready `paramsString` is the whole query.
class TulvanWalletChannelBankListRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletChannelBankListRequest")
    static std::shared_ptr<TulvanWalletChannelBankListRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 1; }
    int32_t requestType() override { return request_type; }
    px::Value requestParams() override;
    // `paramsString` (with its own leading "?"), or "" to send the parameters as the query.
    px::String requestGetParamsString() override;
    px::String paramsString, sp_no;
    int32_t request_type = 0;

protected:
    TulvanWalletChannelBankListRequest() = default;
};

using TulvanWalletChannelBankListRequestRef = std::shared_ptr<TulvanWalletChannelBankListRequest>;

}  // namespace qxw
