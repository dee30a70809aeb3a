#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Checks the SMS code of the real-name flow (GET with the real-name session's parameters and
// the code).
class TulvanWalletRealnameVerifySMSRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletRealnameVerifySMSRequest")
    static std::shared_ptr<TulvanWalletRealnameVerifySMSRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 1; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;
    // The parameters as the query, each value percent-escaped.
    px::String requestGetParamsString() override;
    px::String phone_vcode;

protected:
    TulvanWalletRealnameVerifySMSRequest() = default;
};

using TulvanWalletRealnameVerifySMSRequestRef = std::shared_ptr<TulvanWalletRealnameVerifySMSRequest>;

}  // namespace qxw
