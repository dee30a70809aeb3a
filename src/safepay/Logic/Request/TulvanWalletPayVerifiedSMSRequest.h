#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

class QXWalletVcodeInfo;

// The SMS-code step of a pay: the code the user typed, and the phone it went to (encrypted).
class TulvanWalletPayVerifiedSMSRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletPayVerifiedSMSRequest")
    static std::shared_ptr<TulvanWalletPayVerifiedSMSRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    std::shared_ptr<QXWalletVcodeInfo> vcodeInfo;

protected:
    TulvanWalletPayVerifiedSMSRequest() = default;
};

using TulvanWalletPayVerifiedSMSRequestRef = std::shared_ptr<TulvanWalletPayVerifiedSMSRequest>;

}  // namespace qxw
