#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Sends the SMS code of the real-name flow (GET with the real-name session's parameters).
class TulvanWalletRequestAuthAppleySMSRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletRequestAuthAppleySMSRequest")
    static std::shared_ptr<TulvanWalletRequestAuthAppleySMSRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 1; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

protected:
    TulvanWalletRequestAuthAppleySMSRequest() = default;
};

using TulvanWalletRequestAuthAppleySMSRequestRef = std::shared_ptr<TulvanWalletRequestAuthAppleySMSRequest>;

}  // namespace qxw
