#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

class QXWalletPayInfo;

// Withdraws balance to a card; the payment password travels hashed with a fresh seed.
class QXWalletBalanceWithdrawalsRequest : public TulvanWalletPayRequest {
    PX_CLASS("QXWalletBalanceWithdrawalsRequest")
    static std::shared_ptr<QXWalletBalanceWithdrawalsRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    std::shared_ptr<QXWalletPayInfo> payInfo;

protected:
    QXWalletBalanceWithdrawalsRequest() = default;
};

using QXWalletBalanceWithdrawalsRequestRef = std::shared_ptr<QXWalletBalanceWithdrawalsRequest>;

}  // namespace qxw
