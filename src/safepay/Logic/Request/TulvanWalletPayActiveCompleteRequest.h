#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

class QXWalletCardInfo;

// Completes (repairs) the data of a bound card. The request encrypts every card element.
class TulvanWalletPayActiveCompleteRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletPayActiveCompleteRequest")
    static std::shared_ptr<TulvanWalletPayActiveCompleteRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    std::shared_ptr<QXWalletCardInfo> cardInfo;

protected:
    TulvanWalletPayActiveCompleteRequest() = default;
};

using TulvanWalletPayActiveCompleteRequestRef = std::shared_ptr<TulvanWalletPayActiveCompleteRequest>;

}  // namespace qxw
