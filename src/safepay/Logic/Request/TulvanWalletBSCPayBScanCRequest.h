#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

class QXWalletBSCPayInfo;

// Confirms a pay the merchant started by scanning the user's pay code. The password digest
// and seed of `payInfo` arrive encrypted; every value is sent as it stands.
class TulvanWalletBSCPayBScanCRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletBSCPayBScanCRequest")
    static std::shared_ptr<TulvanWalletBSCPayBScanCRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    std::shared_ptr<QXWalletBSCPayInfo> payInfo;

protected:
    TulvanWalletBSCPayBScanCRequest() = default;
};

using TulvanWalletBSCPayBScanCRequestRef = std::shared_ptr<TulvanWalletBSCPayBScanCRequest>;

}  // namespace qxw
