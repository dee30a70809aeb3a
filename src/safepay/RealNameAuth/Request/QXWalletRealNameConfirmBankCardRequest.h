#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Image.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// Confirms a bound card as the real-name flow's card.
class QXWalletRealNameConfirmBankCardRequest : public TulvanWalletRequest {
    PX_CLASS("QXWalletRealNameConfirmBankCardRequest")
    static std::shared_ptr<QXWalletRealNameConfirmBankCardRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

protected:
    QXWalletRealNameConfirmBankCardRequest() = default;
};

using QXWalletRealNameConfirmBankCardRequestRef = std::shared_ptr<QXWalletRealNameConfirmBankCardRequest>;

}  // namespace qxw
